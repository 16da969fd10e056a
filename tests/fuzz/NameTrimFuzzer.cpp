// Fuzz target for the name trim of the add-participant dialog: the trims
// against their reference model, the shape of what they cut, and the names
// that the name checks accept surviving the data file as their own key.
#include "FuzzCheck.h"
#include "NameTrimReference.h"

#include "evening/ParticipantName.h"
#include "storage/IniDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace evening;
using namespace ledger;

namespace {

std::string Input(std::string_view text) {
    return "text \"" + Escaped(text) + "\"";
}

void CheckAgainstReference(std::string_view text) {
    auto report = [&](const std::string& got, const std::string& expected) {
        return [&, got, expected] {
            return Input(text) + " gave \"" + Escaped(got) + "\" expected \"" + Escaped(expected) +
                   "\"";
        };
    };
    const std::string left = TrimSpacesLeft(text);
    const std::string expectedLeft = ReferenceTrimSpacesLeft(text);
    Require(left == expectedLeft, "TrimSpacesLeft drops leading space characters",
            report(left, expectedLeft));
    const std::string right = TrimSpacesRight(text);
    const std::string expectedRight = ReferenceTrimSpacesRight(text);
    Require(right == expectedRight, "TrimSpacesRight drops trailing space characters",
            report(right, expectedRight));
    const std::string both = TrimSpaces(text);
    const std::string expectedBoth = ReferenceTrimSpacesRight(expectedLeft);
    Require(both == expectedBoth, "TrimSpaces is the left trim, then the right",
            report(both, expectedBoth));
    const std::string name = TrimParticipantName(text);
    const std::string expectedName = ReferenceParticipantName(text);
    Require(name == expectedName, "TrimParticipantName trims bytes up to 0x20, then spaces",
            report(name, expectedName));
}

// Where each character of the text begins, and the text's end.
std::vector<std::size_t> CharacterBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries{0};
    for (const std::string_view character : Cp932Characters(text))
        boundaries.push_back(boundaries.back() + character.size());
    return boundaries;
}

bool OnlySpaceCharacters(std::string_view text) {
    const std::vector<std::string_view> characters = Cp932Characters(text);
    return std::all_of(characters.begin(), characters.end(), IsSpaceCharacter);
}

// Without the reference: the trim keeps one run of whole characters of the
// input and cuts nothing but spaces, and trimming again changes nothing.
void CheckShape(std::string_view text) {
    const std::string trimmed = TrimSpaces(text);
    const std::string left = TrimSpacesLeft(text);
    Require(text.ends_with(left) && std::string_view(left).starts_with(trimmed),
            "the trim keeps one contiguous part of the text",
            [&] { return Input(text) + " kept \"" + Escaped(trimmed) + "\""; });
    const std::size_t first = text.size() - left.size();
    const std::size_t last = first + trimmed.size();
    const std::vector<std::size_t> boundaries = CharacterBoundaries(text);
    auto isBoundary = [&](std::size_t at) {
        return std::find(boundaries.begin(), boundaries.end(), at) != boundaries.end();
    };
    Require(isBoundary(first) && isBoundary(last), "the trim never splits a double-byte character",
            [&] { return Input(text) + " kept \"" + Escaped(trimmed) + "\""; });
    Require(OnlySpaceCharacters(text.substr(0, first)) && OnlySpaceCharacters(text.substr(last)),
            "the trim cuts only spaces",
            [&] { return Input(text) + " kept \"" + Escaped(trimmed) + "\""; });
    const std::vector<std::string_view> kept = Cp932Characters(trimmed);
    Require(kept.empty() || (!IsSpaceCharacter(kept.front()) && !IsSpaceCharacter(kept.back())),
            "the trim leaves no space at either end",
            [&] { return Input(text) + " kept \"" + Escaped(trimmed) + "\""; });
    Require(TrimSpaces(trimmed) == trimmed, "trimming twice changes nothing",
            [&] { return Input(text); });
}

// A name that the checks accept must come back from "PlayerDate.ini" as the
// same key with its total, or its bookings would never be found again.
void CheckAcceptedNameSurvivesTheFile(std::string_view text) {
    const std::string name = TrimParticipantName(text);
    if (name.empty() || FindNameFault(name) != NameFault::None)
        return;
    IniDocument doc;
    doc.WriteString("Rule", "Rate", "50");
    doc.WriteString("Participant", "\x8d\x62", "2850"); // 甲
    if (doc.ValueExists("Participant", name))
        return; // the dialog refuses a name registered already
    doc.WriteString("Participant", name, "0");
    IniDocument back;
    back.LoadFromBytes(doc.SaveBytes());
    const std::vector<std::string> names = back.ReadSection("Participant");
    Require(names == std::vector<std::string>{"\x8d\x62", name} &&
                back.ReadString("Participant", name) == "0",
            "an accepted name comes back from the file as its own key", [&] {
                return Input(text) + " name \"" + Escaped(name) + "\" came back as " +
                       Escaped(names);
            });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAgainstReference(text);
    CheckShape(text);
    CheckAcceptedNameSurvivesTheFile(text);
    return 0;
}
