/*
 * Holds the BACnet engineering-unit table that the unit dialog shows and converts between it and
 * unit numbers. BACnet_Unit_Types builds the table once and every other function reads it.
 * Eng_Unit_Number turns the dialog's two list positions (type, then unit within that type) into
 * the enumeration value stored for a row. Desc_Unit goes the other way, from a stored number to
 * the text that describes it. Positions and numbers are separate: the table keeps display order,
 * not number order, so a unit's position says nothing about its number.
 */
#include "family/bacnet_units.h"

namespace ks {

// The function-local static is built on the first call and then shared by every caller, which all
// get a reference to the same vector. The names are string literals, so the const char* fields
// stay valid for the whole run. Within a type the units are in display order and their numbers
// jump about: Area lists square-meters (0), square-centimeters (116), square-feet (1),
// square-inches (115), so a unit's list position and its number must never be mixed up.
const std::vector<BACnet_Unit_Type>& BACnet_Unit_Types() {
    // clang-format off
    static const std::vector<BACnet_Unit_Type> types = {
    {"Acceleration",
     {{"meters-per-second-per-second", 166}}},
    {"Area",
     {{"square-meters", 0}, {"square-centimeters", 116}, {"square-feet", 1}, {"square-inches", 115}}},
    {"Currency",
     {{"currency1", 105}, {"currency2", 106}, {"currency3", 107}, {"currency4", 108}, {"currency5", 109}, {"currency6", 110}, {"currency7", 111}, {"currency8", 112}, {"currency9", 113}, {"currency10", 114}}},
    {"Electrical",
     {{"milliamperes", 2}, {"amperes", 3}, {"amperes-per-meter", 167}, {"amperes-per-square-meter", 168}, {"ampere-square-meters", 169}, {"decibels", 199}, {"decibels-millivolt", 200}, {"decibels-volt", 201}, {"farads", 170}, {"henrys", 171}, {"ohms", 4}, {"ohms-meters", 172}, {"milliohms", 145}, {"kilohms", 122}, {"megohms", 123}, {"microsiemens", 190}, {"millisiemens", 202}, {"siemens", 173}, {"siemens-per-meter", 174}, {"teslas", 175}, {"volts", 5}, {"millivolts", 124}, {"kilovolts", 6}, {"megavolts", 7}, {"volt-amperes", 8}, {"kilovolt-amperes", 9}, {"megavolt-amperes", 10}, {"volt-amperes-reactive", 11}, {"kilovolt-amperes-reactive", 12}, {"megavolt-amperes-reactive", 13}, {"volts-per-degree-Kelvin", 176}, {"volts-per-meter", 177}, {"degrees-phase", 14}, {"power-factor", 15}, {"webers", 178}}},
    {"Energy",
     {{"joules", 16}, {"kilojoules", 17}, {"kilojoules-per-kilogram", 125}, {"megajoules", 126}, {"watt-hours", 18}, {"kilowatt-hours", 19}, {"megawatt-hours", 146}, {"watt-hours-reactive", 203}, {"kilowatt-hours-reactive", 204}, {"megawatt-hours-reactive", 205}, {"btus", 20}, {"kilo-btus", 147}, {"mega-btus", 148}, {"therms", 21}, {"ton-hours", 22}}},
    {"Enthalpy",
     {{"joules-per-kilogram-dry-air", 23}, {"kilojoules-per-kilogram-dry-air", 149}, {"megajoules-per-kilogram-dry-air", 150}, {"btus-per-pound-dry-air", 24}, {"btus-per-pound", 117}}},
    {"Entropy",
     {{"joules-per-degree-Kelvin", 127}, {"kilojoules-per-degree-Kelvin", 151}, {"megajoules-per-degree-Kelvin", 152}, {"btus-per-kilogram-degree-Kelvin", 128}}},
    {"Force",
     {{"newton", 153}}},
    {"Frequency",
     {{"cycles-per-hour", 25}, {"cycles-per-minute", 26}, {"hertz", 27}, {"kilohertz", 129}, {"megahertz", 130}, {"per-hour", 131}}},
    {"Humidity",
     {{"grams-of-water-per-kilogram-dry-air", 28}, {"percent-relative-humidity", 29}}},
    {"Length",
     {{"micrometers", 194}, {"millimeters", 30}, {"centimeters", 118}, {"kilometers", 193}, {"meters", 31}, {"inches", 32}, {"feet", 33}}},
    {"Light",
     {{"candelas", 179}, {"candelas-per-square-meter", 180}, {"watts-per-square-foot", 34}, {"watts-per-square-meter", 35}, {"lumens", 36}, {"luxes", 37}, {"foot-candles", 38}}},
    {"Mass",
     {{"milligrams", 196}, {"grams", 195}, {"kilograms", 39}, {"pounds-mass", 40}, {"tons", 41}}},
    {"Mass Flow",
     {{"grams-per-second", 154}, {"grams-per-minute", 155}, {"kilograms-per-second", 42}, {"kilograms-per-minute", 43}, {"kilograms-per-hour", 44}, {"pounds-mass-per-second", 119}, {"pounds-mass-per-minute", 45}, {"pounds-mass-per-hour", 46}, {"tons-per-hour", 156}}},
    {"Power",
     {{"milliwatts", 132}, {"watts", 47}, {"kilowatts", 48}, {"megawatts", 49}, {"btus-per-hour", 50}, {"kilo-btus-per-hour", 157}, {"housepower", 51}, {"tons-refrigeration", 52}}},
    {"Pressure",
     {{"pascals", 53}, {"hectopascals", 133}, {"kilopascals", 54}, {"millibars", 134}, {"bars", 55}, {"pounds-force-per-square-inch", 56}, {"millimeters-of-water", 206}, {"centimeters-of-water", 57}, {"inches-of-water", 58}, {"millimeters-of-mercury", 59}, {"centimeters-of-mercury", 60}, {"inches-of-mercury", 61}}},
    {"Temperature",
     {{"degrees-Celsius", 62}, {"degrees-Kelvin", 63}, {"degrees-Kelvin-per-hour", 181}, {"degrees-Kelvin-per-minute", 182}, {"degrees-Fahrenheit", 64}, {"degree-days-Celsius", 65}, {"degree-days-Fahrenheit", 66}, {"delta-degrees-Fahrenheit", 120}, {"delta-degrees-Kelvin", 121}}},
    {"Time",
     {{"years", 67}, {"months", 68}, {"weeks", 69}, {"days", 70}, {"hours", 71}, {"minutes", 72}, {"seconds", 73}, {"hundredths-seconds", 158}, {"milliseconds", 159}}},
    {"Torque",
     {{"newton-meters", 160}}},
    {"Velocity",
     {{"millimeters-per-second", 161}, {"millimeters-per-minute", 162}, {"meters-per-second", 74}, {"meters-per-minute", 163}, {"meters-per-hour", 164}, {"kilometers-per-hour", 75}, {"feet-per-second", 76}, {"feet-per-meters", 77}, {"miles-per-hour", 78}}},
    {"Volume",
     {{"cubic-feet", 79}, {"cubic-meters", 80}, {"imperial-gallons", 81}, {"milliliters", 197}, {"liters", 82}, {"us-gallons", 83}}},
    {"Volumetric Flow",
     {{"cubic-feet-per-second", 142}, {"cubic-feet-per-minute", 84}, {"cubic-feet-per-hour", 191}, {"cubic-meters-per-second", 85}, {"cubic-meters-per-minute", 165}, {"cubic-meters-per-hour", 135}, {"imperial-gallons-per-minute", 86}, {"milliliters-per-second", 198}, {"liters-per-second", 87}, {"liters-per-minute", 88}, {"liters-per-hour", 136}, {"us-gallons-per-minute", 89}, {"us-gallons-per-hour", 192}}},
    {"Other",
     {{"degrees-angular", 90}, {"degrees-Celsius-per-hour", 91}, {"degrees-Celsius-per-minute", 92}, {"degrees-Fahrenheit-per-hour", 93}, {"degrees-Fahrenheit-per-minute", 94}, {"joule-seconds", 183}, {"kilograms-per-cubic-meter", 186}, {"kilowatt-hours-per-square-meter", 137}, {"kilowatt-hours-per-square-foot", 138}, {"megajoules-per-square-meter", 139}, {"megajoules-per-square-foot", 140}, {"no-units", 95}, {"newton-seconds", 187}, {"newtons-per-meter", 188}, {"parts-per-million", 96}, {"parts-per-billion", 97}, {"percent", 98}, {"percent-obscuration-per-foot", 143}, {"percent-obscuration-per-meter", 144}, {"percent-per-second", 99}, {"per-minute", 100}, {"per-second", 101}, {"psi-per-degree-Fahrenheit", 102}, {"radiants", 103}, {"radians-per-second", 184}, {"revolutions-per-minute", 104}, {"square-meters-per-Newton", 185}, {"watts-per-meter-per-degree-Kelvin", 189}, {"watts-per-square-meter-degree-kelvin", 141}, {"per-mille", 207}, {"grams-per-gram", 208}, {"kilograms-per-kilogram", 209}, {"grams-per-kilogram", 210}, {"milligrams-per-gram", 211}, {"milligrams-per-kilogram", 212}, {"grams-per-milliliter", 213}, {"grams-per-liter", 214}, {"milligrams-per-liter", 215}, {"micrograms-per-liter", 216}, {"grams-per-cubic-meter", 217}, {"milligrams-per-cubic-meter", 218}, {"micrograms-per-cubic-meter", 219}, {"nanograms-per-cubic-meter", 220}, {"grams-per-cubic-centimeter", 221}, {"becquerels", 222}, {"kilobecquerels", 223}, {"megabecquerels", 224}, {"gray", 225}, {"milligray", 226}, {"microgray", 227}, {"sieverts", 228}, {"millisieverts", 229}, {"microsieverts", 230}, {"microsieverts-per-hour", 231}, {"decibels-a", 232}, {"nephelometric-turbidity-unit", 233}, {"pH", 234}, {"grams-per-square-meter", 235}, {"minutes-per-degree-kelvin", 236}}},
    };
    // clang-format on
    return types;
}

// Both arguments are list positions, as the dialog's type list and unit list report them. Example:
// type 1 is Area and unit 2 within it is square-feet, so the result is 1. Type 23 is one past the
// last type (Other) and gives 0, as does −1, which a list reports when nothing is selected.
int Eng_Unit_Number(int type, int unit) {
    const auto& types = BACnet_Unit_Types();
    // The size is cast to int so the comparison stays signed; a negative index then fails the
    // first test instead of becoming a huge unsigned value.
    if (type < 0 || type >= static_cast<int>(types.size())) return 0;
    // This check uses the chosen type's own unit count, because each type holds a different number
    // of units: Acceleration has one, Other has dozens.
    const auto& units = types[static_cast<size_t>(type)].units;
    if (unit < 0 || unit >= static_cast<int>(units.size())) return 0;
    // Both indices were checked above, so these casts to size_t cannot wrap.
    return units[static_cast<size_t>(unit)].number;
}

// Finds the text for a stored number. The exceptions in the switch are checked first; after that
// the text is the unit's display name. Example: 62 gives "degrees-Celsius".
std::string Desc_Unit(int Num_Unit) {
    // Where the description differs from the name in the unit list.
    switch (Num_Unit) {
        // 139, 140 and 172 are all in the table under other names ("megajoules-per-square-meter",
        // "megajoules-per-square-foot" and "ohms-meters"). The switch runs before the search so
        // that these descriptions take precedence over those names.
        case 139: return "megajoules-hours-per-square-meter";
        case 140: return "megajoules-hours-per-square-foot";
        case 172: return "ohm-meters";
        default: break;
    }
    // A linear search through every type in list order; the first unit whose number matches wins.
    // Its name is copied into the returned std::string.
    for (const BACnet_Unit_Type& t : BACnet_Unit_Types())
        for (const BACnet_Unit& u : t.units)
            if (u.number == Num_Unit) return u.name;
    // Reached for any number no unit carries, such as a negative number or one above 236.
    return "unknown";
}

} // namespace ks
