// The house dialog's decisions on OK: the rent read from its text, the order
// of its refusals, the question for each other house of the same name, and
// what reaches the house and the map.
#include "gui/core/house_form.h"
#include "model/house.h"
#include "model/map.h"
#include "model/reporter.h"
#include "model/tile.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// Puts houses into a map, hands a name, a rent text and a guildhall flag to houseFieldsAccepted,
// and compares the boxes shown with the expected ones. ScriptedAsk stands in for the user, so a
// test controls the answers and sees the questions. Checking and writing are separate steps:
// houseFieldsAccepted leaves house and map alone, and applyHouseFields then writes the fields and
// reports whether anything changed. The reference returned by addHouse refers to the house the map
// now owns.
House& addHouse(Map& map, uint32_t id, const std::string& name)
{
    auto house = std::make_unique<House>(&map);
    house->id = id;
    house->name = name;
    House& added = *house;
    EXPECT_TRUE(map.houses().addHouse(std::move(house)));
    return added;
}

// Records the boxes shown and answers them in turn (Yes when none is left).
struct ScriptedAsk {
    std::vector<std::string> shown;
    std::deque<int> answers;

    // The returned function captures this, so the ScriptedAsk must outlive every call made through
    // it.
    AskUser asker()
    {
        return [this](const std::string& caption, const std::string& message, long) {
            // Caption and message are joined, so an expected text such as "Error: ..." checks both
            // at once.
            shown.push_back(caption + ": " + message);
            if (answers.empty()) {
                return int(DIALOG_YES);
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

const std::string NEGATIVE_RENT = "Error: House rent cannot be less than 0.";
const std::string EMPTY_NAME = "Error: House name cannot be nil.";
const std::string NAME_IN_USE = "Warning: This house name is already in use, are you sure you want to continue?";

} // namespace

TEST(HouseForm, TheRentIsTheLeadingWholeNumberOfItsText)
{
    // Reading stops at the first character that cannot continue a whole number: "1e3" is 1, not
    // 1000, and "1,5" is 1. Text without leading digits gives 0, and values beyond int32_t are
    // held at its limits. The lowest limit is written as -2147483647 - 1 because 2147483648 does
    // not fit an int.
    const std::pair<const char*, int32_t> cases[] = {
        {"12.5", 12}, {"1e3", 1},   {"", 0},       {"-1", -1},           {"500", 500},
        {" 7", 7},    {"+8", 8},    {"1,5", 1},    {"e5", 0},            {"-", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, rent] : cases) {
        EXPECT_EQ(rentFromText(text), rent) << '"' << text << '"';
    }
}

TEST(HouseForm, OkRefusesANegativeRentBeforeAnEmptyNameAndWritesNothing)
{
    struct Case {
        const char* name;
        const char* rent;
        std::vector<std::string> shown;
        bool accepted;
    };
    // The first case breaks both rules but shows only the rent's box, which fixes the order of the
    // checks. An empty rent reads as 0 and is not refused.
    const Case cases[] = {
        {"", "-1", {NEGATIVE_RENT}, false},
        {"Hall", "-1", {NEGATIVE_RENT}, false},
        {"", "10", {EMPTY_NAME}, false},
        {"", "", {EMPTY_NAME}, false},
        {"Hall", "", {}, true},
        {"Hall", "12.5", {}, true},
    };
    for (const Case& c : cases) {
        Map map;
        House& house = addHouse(map, 4, "Old");
        ScriptedAsk ask;
        EXPECT_EQ(houseFieldsAccepted({c.name, c.rent, false}, house, map.houses(), true, ask.asker()), c.accepted)
            << '"' << c.name << "\" \"" << c.rent << '"';
        EXPECT_EQ(ask.shown, c.shown) << '"' << c.name << "\" \"" << c.rent << '"';
        EXPECT_EQ(house.name, "Old");
        // Relies on addHouse leaving the map unmarked, since nothing clears the mark after the
        // setup.
        EXPECT_FALSE(map.hasChanged());
    }
}

TEST(HouseForm, EachOtherHouseOfTheSameNameAsksOnce)
{
    Map map;
    // The edited house holds the name as well but is not compared with itself: three houses called
    // "Dune Hall" give two questions.
    House& edited = addHouse(map, 5, "Dune Hall");
    addHouse(map, 2, "Dune Hall");
    addHouse(map, 9, "Dune Hall");
    addHouse(map, 7, "dune hall");
    addHouse(map, 8, "Sea View");
    struct Case {
        const char* name;
        bool warn;
        std::deque<int> answers;
        size_t questions;
        bool accepted;
    };
    // "dune hall" meets only house 7, hence one question, and "DUNE HALL" meets none. Where the
    // warning is off, the scripted No would refuse the name if a question were asked.
    const Case cases[] = {
        // Two other houses hold it: two questions; letter case makes another name.
        {"Dune Hall", true, {DIALOG_YES, DIALOG_YES}, 2, true},
        // No stops at the first.
        {"Dune Hall", true, {DIALOG_NO}, 1, false},
        {"Dune Hall", true, {DIALOG_YES, DIALOG_NO}, 2, false},
        {"dune hall", true, {}, 1, true},
        {"DUNE HALL", true, {}, 0, true},
        {"Sea View", true, {DIALOG_NO}, 1, false},
        // Without the warning no name is questioned.
        {"Dune Hall", false, {DIALOG_NO}, 0, true},
        {"Sea View", false, {DIALOG_NO}, 0, true},
    };
    for (const Case& c : cases) {
        ScriptedAsk ask;
        ask.answers = c.answers;
        EXPECT_EQ(houseFieldsAccepted({c.name, "0", false}, edited, map.houses(), c.warn, ask.asker()), c.accepted)
            << c.name << ' ' << c.warn;
        // Compares against that many copies of one sentence, so the number of boxes and their
        // wording are checked together.
        EXPECT_EQ(ask.shown, std::vector<std::string>(c.questions, NAME_IN_USE)) << c.name << ' ' << c.warn;
    }
}

TEST(HouseForm, OkWritesNameRentAndGuildhallButNeverTheIdAndMarksTheMapOnlyForAChange)
{
    Map map;
    House& house = addHouse(map, 6, "Old");
    // Together with the name "Old" this makes the first call below write exactly what the house
    // already has, so it must return false.
    house.rent = 300;

    EXPECT_FALSE(applyHouseFields({"Old", "300", false}, house, map));
    EXPECT_FALSE(map.hasChanged());

    const std::string name = "Casa Jo\xC3\xA3o \xE2\x98\x83";
    // The temporary ScriptedAsk lives until the end of this full expression, long enough for the
    // questions asked inside the call.
    EXPECT_TRUE(houseFieldsAccepted({name, "1e3", true}, house, map.houses(), true, ScriptedAsk().asker()));
    EXPECT_TRUE(applyHouseFields({name, "1e3", true}, house, map));
    EXPECT_EQ(house.name, name);
    // The text "1e3" is read as in the rent test, so the old 300 becomes 1.
    EXPECT_EQ(house.rent, 1);
    EXPECT_EQ(house.guildhall, 1);
    EXPECT_EQ(house.id, 6u);
    EXPECT_EQ(map.houses().getHouse(6), &house);
    EXPECT_TRUE(map.hasChanged());
}
