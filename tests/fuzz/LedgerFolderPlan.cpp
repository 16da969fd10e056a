#include "LedgerFolderPlan.h"

#include <algorithm>

namespace {

class PlanReader {
public:
    explicit PlanReader(std::string_view input) : rest_(input) {}

    std::uint8_t Byte() {
        if (rest_.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return byte;
    }

    template <class Enum> Enum Choice() {
        return static_cast<Enum>(Byte() % static_cast<std::uint8_t>(Enum::Count));
    }

    std::uint16_t Number() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }

    std::string Text() {
        const std::size_t size = std::min<std::size_t>(Number(), rest_.size());
        std::string text(rest_.substr(0, size));
        rest_.remove_prefix(size);
        return text;
    }

private:
    std::string_view rest_;
};

void PutNumber(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

template <class Enum> void PutChoice(std::string& out, Enum value) {
    out += static_cast<char>(value);
}

void PutText(std::string& out, const std::string& text) {
    PutNumber(out, static_cast<std::uint16_t>(text.size()));
    out += text;
}

} // namespace

FolderPlan DecodePlan(std::string_view input) {
    PlanReader in(input);
    FolderPlan plan;
    plan.Day = in.Choice<DataFileKind>();
    plan.PlayerDate = in.Choice<DataFileKind>();
    plan.Journal = in.Choice<JournalKind>();
    plan.Format = in.Byte() % 2 == 0 ? JournalFormat::Current : JournalFormat::Previous;
    plan.Operation = static_cast<LedgerOperation>(1 + in.Byte() % 4);
    plan.JournalInode = in.Choice<InodeSource>();
    plan.Entries.resize(in.Byte() % (kMaxEntries + 1));
    for (EntryPlan& entry : plan.Entries) {
        entry.Name = in.Choice<EntryName>();
        entry.Before = in.Choice<StateSource>();
        entry.After = in.Choice<StateSource>();
        entry.AfterInode = in.Choice<InodeSource>();
    }
    plan.DamageKind = in.Choice<Damage>();
    plan.DamageAt = in.Number();
    plan.DamageByte = in.Byte();
    plan.Undone = in.Choice<UndoneKind>();
    plan.Taken.resize(in.Byte() % (kMaxTaken + 1));
    for (TakenKind& taken : plan.Taken)
        taken = in.Choice<TakenKind>();
    plan.Temporaries = in.Byte();
    plan.FailingCall = in.Byte();
    plan.DayBytes = in.Text();
    plan.PlayerDateBytes = in.Text();
    plan.OtherBytes = in.Text();
    plan.SpareBytes = in.Text();
    return plan;
}

std::string EncodePlan(const FolderPlan& plan) {
    std::string out;
    PutChoice(out, plan.Day);
    PutChoice(out, plan.PlayerDate);
    PutChoice(out, plan.Journal);
    out += static_cast<char>(plan.Format == JournalFormat::Current ? 0 : 1);
    out += static_cast<char>(static_cast<int>(plan.Operation) - 1);
    PutChoice(out, plan.JournalInode);
    out += static_cast<char>(plan.Entries.size());
    for (const EntryPlan& entry : plan.Entries) {
        PutChoice(out, entry.Name);
        PutChoice(out, entry.Before);
        PutChoice(out, entry.After);
        PutChoice(out, entry.AfterInode);
    }
    PutChoice(out, plan.DamageKind);
    PutNumber(out, plan.DamageAt);
    out += static_cast<char>(plan.DamageByte);
    PutChoice(out, plan.Undone);
    out += static_cast<char>(plan.Taken.size());
    for (const TakenKind taken : plan.Taken)
        PutChoice(out, taken);
    out += static_cast<char>(plan.Temporaries);
    out += static_cast<char>(plan.FailingCall);
    PutText(out, plan.DayBytes);
    PutText(out, plan.PlayerDateBytes);
    PutText(out, plan.OtherBytes);
    PutText(out, plan.SpareBytes);
    return out;
}
