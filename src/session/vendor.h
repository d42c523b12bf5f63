#pragma once
// The vendor: its web service (one host behind every link and the version
// query) and its identity in the device description files.
#include <cstdint>
#include <string>

namespace ks {

// The vendor's web address. Everything else below is fixed by the service.
inline constexpr const char* Vendor_Host = "www.morvane.com";

// Home page, opened by the web-address labels of the main window and the
// information box.
inline constexpr const char* Home_Page_Path = "/HOME/default.asp";
inline constexpr const char* Home_Page_Query = "frompg=CS82411";
// Download page, the target of the "new version" links.
inline constexpr const char* Download_Page_Path = "/Home/download/download.asp";
inline constexpr const char* Download_Page_Fragment = "GD82411";
// Version query: GET path?nomesw=<software code>.
inline constexpr const char* Version_Query_Path = "/home/download/GetversionSW.asp";
inline constexpr const char* Version_Query_Param = "nomesw";
inline constexpr const char* Version_Accept_Header =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// The vendor as the device description files name it (GSD frame, MIB
// contact).
inline constexpr const char* Vendor_Company = "Morvane S.r.l.";
inline constexpr const char* Vendor_Street = "Via dell'Industria 24";
inline constexpr const char* Vendor_Postal_Code = "36100";
inline constexpr const char* Vendor_Town = "Vicenza";
inline constexpr const char* Vendor_Province = "VI";
inline constexpr const char* Vendor_Country = "Italy";
inline constexpr const char* Vendor_Telephone = "+39 0444 000100";
inline constexpr const char* Vendor_Fax = "+39 0444 000199";
inline constexpr const char* Vendor_Support_Mail = "support@morvane.com";
inline constexpr const char* Vendor_Mail_Domain = "morvane.com";
// The vendor's private enterprise number, the root of its SNMP objects.
inline constexpr uint32_t Vendor_Enterprise_Number = 52018;
// The PROFIBUS ident number of the PROFIBUS slave converter (GD82402).
inline constexpr uint16_t Profibus_Ident_Number = 0x0E6A;

// The program's own version, as the service reports versions.
inline constexpr const char* Program_Version = "1.001";

inline std::string Home_Page_Url() {
    return std::string("http://") + Vendor_Host + Home_Page_Path + "?" + Home_Page_Query;
}
inline std::string Download_Page_Url() {
    return std::string("http://") + Vendor_Host + Download_Page_Path + "#" + Download_Page_Fragment;
}

}  // namespace ks
