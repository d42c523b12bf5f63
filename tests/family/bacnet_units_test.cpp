/*
 * Checks the BACnet engineering unit table: 23 unit types in a fixed list order, each holding
 * units whose numbers together cover 0 to 236 exactly once. Eng_Unit_Number turns a type index and
 * a unit index into that number, giving 0 for any index out of range. Desc_Unit turns a number
 * back into its description, or "unknown" outside the table.
 */
#include "family/bacnet_units.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(BACnetUnits, TypesInListOrderEachNumberOnce) {
    const char* names[] = {"Acceleration", "Area",      "Currency",    "Electrical",  "Energy",   "Enthalpy",
                           "Entropy",      "Force",     "Frequency",   "Humidity",    "Length",   "Light",
                           "Mass",         "Mass Flow", "Power",       "Pressure",    "Temperature", "Time",
                           "Torque",       "Velocity",  "Volume",      "Volumetric Flow", "Other"};
    const auto& types = BACnet_Unit_Types();
    ASSERT_EQ(types.size(), std::size(names));
    std::set<int> numbers;
    size_t units = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_STREQ(types[i].name, names[i]);
        for (const BACnet_Unit& u : types[i].units) {
            // insert reports false for a number already present, so any unit number used twice
            // fails and names the unit.
            EXPECT_TRUE(numbers.insert(u.number).second) << u.name;
            ++units;
        }
    }
    // Every number from 0 to 236 is offered exactly once.
    EXPECT_EQ(units, 237u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 236);
}

TEST(BACnetUnits, TypeAndUnitGiveTheNumber) {
    struct Case {
        int type, unit, number;
    };
    // The pairs follow list positions, not numbers. For example, Other (index 22) maps unit 0 to
    // 90 and unit 58 to 236. Index 59 past its end, a type of -1 or 23, and a unit of -1 all give
    // 0, which is also the real number of Area's first unit.
    const Case cases[] = {
        {0, 0, 166},   {1, 0, 0},     {1, 3, 115},   {2, 9, 114},   {3, 0, 2},     {3, 11, 172},
        {3, 34, 178},  {4, 14, 22},   {13, 8, 156},  {14, 6, 51},   {15, 6, 206},  {16, 8, 121},
        {19, 7, 77},   {21, 12, 192}, {22, 29, 207}, {22, 58, 236}, {22, 0, 90},   {22, 59, 0},
        {-1, 0, 0},    {23, 0, 0},    {5, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.unit));
        EXPECT_EQ(Eng_Unit_Number(c.type, c.unit), c.number);
    }
    EXPECT_STREQ(BACnet_Unit_Types()[22].units[29].name, "per-mille");
    // The unit name in the list and the text from Desc_Unit can differ in spelling: unit 172 is
    // listed as ohms-meters but described as ohm-meters.
    EXPECT_STREQ(BACnet_Unit_Types()[3].units[11].name, "ohms-meters");
    EXPECT_STREQ(BACnet_Unit_Types()[14].units[6].name, "housepower");
}

TEST(BACnetUnits, Descriptions) {
    struct Case {
        int number;
        const char* description;
    };
    const Case cases[] = {
        {0, "square-meters"},
        {62, "degrees-Celsius"},
        {95, "no-units"},
        {139, "megajoules-hours-per-square-meter"},
        {140, "megajoules-hours-per-square-foot"},
        {172, "ohm-meters"},
        {236, "minutes-per-degree-kelvin"},
        // Offered in the unit list, so described like every other unit.
        {207, "per-mille"},
        {237, "unknown"},
        {-1, "unknown"},
        {65535, "unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Desc_Unit(c.number), c.description) << c.number;
}

}  // namespace
}  // namespace ks
