// The evening's rules and participants, without any window.
#include "EveningFixture.h"

#include "platform/Exceptions.h"

using namespace evening;
using namespace scoring;
using namespace platform;

namespace {

// The bytes matter, since tests compare whole files with this text: CRLF line ends and a blank
// line closing the section. Its Uma=2 and Oka=300 are what the defaults of Choices are stored as.
const std::string kConfigured = "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n";

// Each entry in lines must bring its own CRLF; only the blank line that closes the section is
// added here. Names are given as the file holds them, in code page 932 bytes.
std::string WithParticipants(const std::string& lines) {
    return kConfigured + "[Participant]\r\n" + lines + "\r\n";
}

// The defaults let a case vary only the two typed texts. They stay texts because ApplyRules itself
// turns them into numbers; shugiValue ends up under the key Hp.
RuleChoices Choices(const char* rate, const char* shugiValue, std::int32_t uma = 2,
                    bool okaOn = true) {
    return {rate, shugiValue, uma, okaOn};
}

} // namespace

// The evening starts once, then the file is replaced under it for each case. The codes must follow
// the file and not the rules in force, and reading must leave the file as it is.
TEST_F(EveningTest, TheStoredRuleCodesAreReadAsTheyStand) {
    struct Case {
        const char* file;
        RuleCodes codes;
    };
    // The codes stand in the order First, Rate, Hp, Uma, Oka. A missing key and a value that is no
    // number both give 0, while numbers outside the usual choices come through unchanged: the last
    // file gives Rate -3 and Uma 7, with 0 for Hp=abc and for the absent First.
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0}},
        {"[Participant]\r\nA=0\r\n\r\n", {0, 0, 0, 0, 0}},
        {"[Rule]\r\nRate=5\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n", {1, 5, 100, 1, 300}},
        {"[Rule]\r\nRate=-3\r\nHp=abc\r\nUma=7\r\nOka=0\r\n\r\n", {0, -3, 0, 7, 0}},
    };
    Start(kConfigured);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dir_.Write("PlayerDate.ini", c.file);
        EXPECT_EQ(evening_->StoredRuleCodes(), c.codes);
        EXPECT_EQ(dir_.Read("PlayerDate.ini"), c.file);
    }
}

TEST_F(EveningTest, RuleChoicesThatAreRefused) {
    struct Case {
        RuleChoices choices;
        std::string refusal; // empty: the conversion error below
        // Compared only when a refusal is returned. In the rows that end in a conversion error it
        // is a filler.
        RuleField field;
        std::string error;
    };
    const std::string rateWarning = "レートに0以下は入力できません。";
    const std::string shugiWarning = "祝儀にマイナス値は入力できません。";
    // The rows pin the order of the checks, rate before shugi value. "0" with "abc" is refused for
    // the rate, so the second text is not converted yet; "abc" with "-1" fails on converting the
    // rate before the minus sign is noticed. The upper limits come in the same order, and the one
    // for the shugi value depends on the rate: at 198841 it is 84, so 85 is the first value
    // refused.
    const Case cases[] = {
        {Choices("0", "100"), rateWarning, RuleField::Rate, ""},
        {Choices("-5", "100"), rateWarning, RuleField::Rate, ""},
        {Choices("-5", "-1"), rateWarning, RuleField::Rate, ""}, // only the rate
        {Choices("1", "-1"), shugiWarning, RuleField::ShugiValue, ""},
        {Choices("2147483647", "2147483647"),
         "レートが大きすぎます。198841以下の値を入力してください。", RuleField::Rate, ""},
        {Choices("198841", "85"),
         "祝儀が大きすぎます。このレートでは84以下の値を入力してください。", RuleField::ShugiValue,
         ""},
        {Choices("0", "abc"), rateWarning, RuleField::Rate, ""}, // checked before it is read
        {Choices("abc", "-1"), "", RuleField::Rate, "'abc' は整数ではありません"},
        {Choices("", "0"), "", RuleField::Rate, "'' は整数ではありません"},
        {Choices("５", "0"), "", RuleField::Rate, "'５' は整数ではありません"},
        {Choices("5", "€1"), "", RuleField::Rate, "'€1' は整数ではありません"},
        {Choices("5", "2147483648"), "", RuleField::Rate, "'2147483648' は整数ではありません"},
    };
    Start(kConfigured);
    const Observed before(*evening_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices.rateText + " / " + c.choices.shugiValueText);
        // A row ends either in a returned refusal or in a ConvertError. If a refusal row throws
        // instead, the message is compared with its empty error text.
        try {
            const RulesApply apply = evening_->ApplyRules(c.choices, Answer(true));
            EXPECT_EQ(apply.result, Outcome::Refused);
            EXPECT_EQ(apply.refusal, c.refusal);
            EXPECT_EQ(apply.refusedField, c.field);
        } catch (const ConvertError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        EXPECT_EQ(Observed(*evening_), before);
    }
    // Answer(true) would have agreed, so a count of zero shows that bad input is turned down
    // before the question is put.
    EXPECT_EQ(confirmations_, 0);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kConfigured);
}

TEST_F(EveningTest, AppliedRulesAreStoredAndPutInForce) {
    struct Case {
        std::int32_t uma;
        bool okaOn;
        std::int32_t okaCode;
        std::int32_t firstPlaceUma;
    };
    // Oka is stored as 250 when off and 300 when on, and being on also raises the first place's
    // uma: choice 3 gives 500 here, but 300 in the next test, where oka is off.
    const Case cases[] = {{1, false, 250, 100}, {3, true, 300, 500}, {4, true, 300, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uma);
        // Without this the file saved by the previous case would still be there, and the start
        // would no longer be a first start.
        std::remove(dir_.File("PlayerDate.ini").c_str());
        EXPECT_EQ(Start(""), RulesToSet::FirstStart);
        const RulesApply apply =
            evening_->ApplyRules(Choices("5", "0", c.uma, c.okaOn), Answer(true));
        EXPECT_EQ(apply.result, Outcome::Done);
        EXPECT_EQ(dir_.Read("PlayerDate.ini"),
                  "[Rule]\r\nRate=5\r\nHp=0\r\nUma=" + std::to_string(c.uma) +
                      "\r\nOka=" + std::to_string(c.okaCode) + "\r\nFirst=1\r\n\r\n");
        const RuleSet& rules = evening_->Rules();
        EXPECT_TRUE(rules.rulesConfigured);
        EXPECT_EQ(rules.rate, 5);
        EXPECT_EQ(rules.hp, 0);
        EXPECT_EQ(rules.oka, c.okaCode);
        EXPECT_EQ(rules.umaTable[1], c.firstPlaceUma);
    }
}

TEST_F(EveningTest, OnlyTheFirstApplyOfAFirstStartWritesFirst) {
    Start("");
    evening_->ApplyRules(Choices("5", "100", 2, true), Answer(true));
    EXPECT_EQ(dir_.Read("PlayerDate.ini"),
              "[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n");

    // First is dropped from the file while the same evening keeps running. The next apply adds the
    // missing Hp, Uma and Oka but not First, so whether First is written depends on what the
    // evening remembers, not on what the file lacks.
    dir_.Write("PlayerDate.ini", "[Rule]\r\nRate=5\r\n\r\n");
    evening_->ApplyRules(Choices("10", "0", 3, false), Answer(true));
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), "[Rule]\r\nRate=10\r\nHp=0\r\nUma=3\r\nOka=250\r\n\r\n");
    EXPECT_EQ(evening_->Rules().umaTable[1], 300); // oka off: no bonus left over

    // A run that started configured writes no First either.
    const std::string file = kConfigured + "[Participant]\r\nA=10\r\n\r\n";
    Start(file);
    evening_->ApplyRules(Choices("50", "500", 1, false), Answer(true));
    // Values are replaced in place: the First=1 already there stays where it was, and the
    // participants section survives the save.
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), "[Rule]\r\nRate=50\r\nHp=500\r\nUma=1\r\nOka=250\r\n"
                                           "First=1\r\n\r\n[Participant]\r\nA=10\r\n\r\n");
}

TEST_F(EveningTest, RulesNotConfirmedChangeNothing) {
    Start(kConfigured);
    // These choices are valid and differ from the stored ones, so the question is reached, once,
    // and only the answer keeps them from taking effect.
    const Observed before(*evening_);
    const RulesApply apply = evening_->ApplyRules(Choices("50", "500", 1, false), Answer(false));
    EXPECT_EQ(apply.result, Outcome::NotConfirmed);
    EXPECT_EQ(confirmations_, 1);
    EXPECT_EQ(Observed(*evening_), before);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), kConfigured);
}

// A save that fails at any of its calls leaves the rules in force as they
// were: still the first start, so the next apply writes First.
TEST_F(EveningTest, RulesThatCouldNotBeSavedAreNotInForce) {
    FailEachCallInTurn(
        [&] {
            // The check below ends with a successful save, so the file has to go before the next
            // round can be a first start again.
            std::remove(dir_.File("PlayerDate.ini").c_str());
            Start("");
        },
        [&] { evening_->ApplyRules(Choices("5", "100"), Answer(true)); },
        [&] {
            EXPECT_FALSE(evening_->Rules().rulesConfigured);
            // An empty directory means that the failed save left neither a partial PlayerDate.ini
            // nor a helper file behind.
            EXPECT_EQ(DirEntries(dir_.Dir()), std::vector<std::string>{});
            // The same evening must still be usable after the failure. First=1 in the result shows
            // that the failed attempt did not count as the first apply.
            const RulesApply apply =
                evening_->ApplyRules(Choices("10", "0", 3, false), Answer(true));
            EXPECT_EQ(apply.result, Outcome::Done);
            EXPECT_TRUE(evening_->Rules().rulesConfigured);
            EXPECT_EQ(dir_.Read("PlayerDate.ini"),
                      "[Rule]\r\nRate=10\r\nHp=0\r\nUma=3\r\nOka=250\r\nFirst=1\r\n\r\n");
        });
}

TEST_F(EveningTest, TrimmedNamesAreRegistered) {
    struct Case {
        const char* typed;
        std::string stored;
    };
    // ASCII and full-width spaces are trimmed in any mix at both ends, but kept inside a name: the
    // 81 40 in the stored bytes is the full-width space between the two characters. A leading "["
    // is allowed as long as the last character is not "]", which has to be judged by character,
    // because the last byte of ゾ is 5D as well.
    const Case cases[] = {
        {"\u3000abc\u3000", "abc"},
        {" \u3000abc\u3000 ", "abc"},
        {"\u3000 abc \u3000", "abc"},
        {"\t abc\u3000\n", "abc"},
        {"a b", "a b"},
        {"甲\u3000乙", "\x8D\x62\x81\x40\x89\xB3"},
        {"a,b", "a,b"},
        {"[abc", "[abc"},
        {"[ゾ", "[\x83\x5D"}, // the trail byte is "]"
        {"a;b", "a;b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Start(kConfigured);
        const Registration registration = evening_->RegisterParticipant(c.typed);
        EXPECT_TRUE(registration.registered) << registration.refusal;
        EXPECT_EQ(dir_.Read("PlayerDate.ini"), WithParticipants(c.stored + "=0\r\n"));
        // Choice 0 is the empty name, so participants count from 1. The choices hold the stored
        // code page 932 bytes, not the text as typed.
        EXPECT_EQ(evening_->NameChoices(), (std::vector<std::string>{"", c.stored}));
    }
}

TEST_F(EveningTest, NamesThatAreRefused) {
    struct Case {
        const char* what;
        const char* typed;
        std::string refusal;
        // False where the name is empty or already registered, true where the typed name contains
        // something that cannot be stored.
        bool keepText;
    };
    const std::string empty = "追加参加者名を入力してください。";
    const std::string registered = "同じ名前の人がすでに登録されています。";
    const std::string notInCodePage = "名前に登録できない文字が含まれています。";
    const std::string control = "名前に制御文字は入力できません。";
    // Trimming comes first, so a name of nothing but spaces and control bytes counts as empty. A
    // tab at the very start is trimmed away, as in the test above, but one that reaches the edge
    // only after a full-width space is removed is refused as a control character.
    const Case cases[] = {
        {"empty", "", empty, false},
        {"ASCII spaces", "   ", empty, false},
        {"full-width spaces", "\u3000\u3000", empty, false},
        {"spaces and control bytes", "\t \u3000 \u3000\r", empty, false},
        {"same", "abc", registered, false},
        {"other letter case", "ABC", registered, false},
        {"same after trimming", "\u3000aBc ", registered, false},
        // U+301C has no code page 932 form of its own: it becomes the bytes of
        // U+FF5E, which are registered already.
        {"wave dash", "X\u301C", registered, false},
        {"full-width, other letter case", "Ｚｅｔａ", registered, false},
        {"Greek, other letter case", "ΩΜΕΓΑ", registered, false},
        {"registered since the start, by another copy", "late", registered, false},
        {"equals sign", "a=b", "名前に「=」は入力できません。", true},
        {"leading semicolon", ";abc", "「;」で始まる名前は登録できません。", true},
        {"section header form", "[abc]", "「[」で始まり「]」で終わる名前は登録できません。", true},
        {"tab inside", "a\tb", control, true},
        {"control byte behind a full-width space", "\u3000\tabc", control, true},
        {"control byte before a trailing full-width space", "abc\x01\u3000", control, true},
        {"delete", "abc\x7f", control, true},
        {"hangul", "한국", notInCodePage, true},
        {"emoji", "abc😀", notInCodePage, true},
        {"euro sign", "€", notInCodePage, true},
    };
    // ｚｅｔａ in full-width letters, ωμεγα in Greek.
    const std::string names = "abc=700\r\nX\x81\x60=-300\r\n\x82\x9A\x82\x85\x82\x94\x82\x81=1\r\n"
                              "\x83\xD6\x83\xCA\x83\xC3\x83\xC1\x83\xBF=2\r\n";
    Start(WithParticipants(names));
    // Written by another copy of the program after this one started.
    const std::string later = WithParticipants(names + "late=50\r\n");
    // The running evening has not seen "late" at its start, so refusing it requires looking at the
    // file again when registering.
    dir_.Write("PlayerDate.ini", later);
    const Observed before(*evening_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Registration registration = evening_->RegisterParticipant(c.typed);
        EXPECT_FALSE(registration.registered);
        EXPECT_EQ(registration.refusal, c.refusal);
        EXPECT_EQ(registration.keepText, c.keepText);
        EXPECT_EQ(Observed(*evening_), before);
    }
    EXPECT_EQ(dir_.Read("PlayerDate.ini"), later);
}

TEST_F(EveningTest, NamesAreAddedToTheChoicesWithoutMovingTheSeatedPlayers) {
    // X is choice 1 and Y is choice 2. New names go to the end, not into sorted order; "B" placed
    // before "X" would shift the numbers the seats refer to.
    Start(WithParticipants("X=100\r\nY=-100\r\n"));
    evening_->SeatPlayer(1, 2);
    evening_->SeatPlayer(3, 1);
    EXPECT_TRUE(evening_->RegisterParticipant("B").registered);
    EXPECT_TRUE(evening_->RegisterParticipant("甲").registered);
    EXPECT_EQ(dir_.Read("PlayerDate.ini"),
              WithParticipants("X=100\r\nY=-100\r\nB=0\r\n\x8D\x62=0\r\n"));
    EXPECT_EQ(evening_->NameChoices(), (std::vector<std::string>{"", "X", "Y", "B", "\x8D\x62"}));
    // One entry per seat, with -1 for a seat nobody has taken: seat 1 still has Y and seat 3 still
    // has X.
    EXPECT_EQ(Values(evening_->Row().nameChoice), (std::vector<int>{2, -1, 1, -1}));
    EXPECT_FALSE(dir_.Exists("Day.ini"));
}

TEST_F(EveningTest, ANameThatCouldNotBeSavedIsNoChoice) {
    // Every start begins from a file without Newcomer; a name already there would be refused as
    // registered instead of being saved. This test adds no check of its own after the failure.
    FailEachCallInTurn([&] { Start(WithParticipants("X=100\r\n")); },
                       [&] { evening_->RegisterParticipant("Newcomer"); }, [] {});
}
