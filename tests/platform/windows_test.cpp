// Behaviour that only Windows has: file attributes, the user's regional
// settings, COM port names.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "platform/folders.h"
#include "platform/serial_ports.h"
#include "support/test_support.h"

namespace ks {
namespace {

// Windows does not hide a name for its leading dot; the hidden and the
// system attribute do.
TEST(VisibleSubfolders, LeavesOutHiddenAndSystemFolders) {
    test::TempDir dir;
    const struct {
        const char* name;
        DWORD attributes;
    } folders[] = {
        {"shown", 0},
        {"hidden", FILE_ATTRIBUTE_HIDDEN},
        {"system", FILE_ATTRIBUTE_SYSTEM},
        {"hidden system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
        {"Gr\xC3\xB6\xC3\x9F"
         "e hidden",
         FILE_ATTRIBUTE_HIDDEN},
    };
    for (const auto& f : folders) {
        const std::filesystem::path p = To_Path(dir / f.name);
        std::filesystem::create_directories(p);
        ASSERT_TRUE(::SetFileAttributesW(p.c_str(), f.attributes ? f.attributes : FILE_ATTRIBUTE_NORMAL))
            << f.name;
        ASSERT_EQ(::GetFileAttributesW(p.c_str()) & f.attributes, f.attributes)
            << f.name << ": this file system keeps no such attribute";
    }
    std::vector<std::string> names = Visible_Subfolders(dir.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shown"}));
}

// The separator comes from the user's regional settings; one that is neither
// a comma nor a point reads as a comma.
class UserDecimalSeparator : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8), 0); }
    // The user's own setting comes back whatever the test did.
    void TearDown() override { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }

private:
    wchar_t saved_[8] = {};
};

TEST_F(UserDecimalSeparator, FollowsTheRegionalSetting) {
    const struct {
        const wchar_t* setting;
        char want;
    } cases[] = {
        {L",", ','}, {L".", '.'}, {L",", ','}, {L"\x066B", ','} /* Arabic decimal separator */, {L"/", ','},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.setting));
        EXPECT_EQ(Decimal_Separator(), c.want) << "setting " << static_cast<unsigned>(c.setting[0]);
    }
}

// Whatever ports this computer has, they are named COM1 to COM256, each once,
// in increasing order.
TEST(SerialPorts, WindowsNamesAreComNumbersInOrder) {
    int last = 0;
    for (const std::string& port : List_COM_Ports()) {
        ASSERT_EQ(port.rfind("COM", 0), 0u) << port;
        const int n = Int_Value(port.substr(3), 0);
        EXPECT_GT(n, last) << port;
        EXPECT_LE(n, 256) << port;
        last = n;
    }
}

}  // namespace
}  // namespace ks

#endif  // _WIN32
