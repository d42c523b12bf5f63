#pragma once
// The user's regional decimal separator, with which numbers in the tables
// are read and written.
namespace ks {

// "," or "." as the system is set; "," when it names neither.
char Decimal_Separator();

}  // namespace ks
