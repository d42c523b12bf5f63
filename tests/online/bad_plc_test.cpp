// The check against PLCs that misbehave, each in one way, on the loopback:
// answers that do not fit the request, answers dripped or cut off, and
// connections closed or reset at each step. No such answer may give a row
// a value, and each is named as what it is, within its step's time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "online/plc_check.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "support/bad_plc.h"
#include "texts/added_texts.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace ks {
namespace {

const char* const Loopback = "127.0.0.1";
using test::Bad_Plc;
using test::Fault;

S7_Access_Table One_Word(int port) {
    S7_Access_Table t;
    S7_Access_Row& r = t.S7_Protocol_Read[0];
    r.PLC_Address = Loopback;
    r.PLC_Port = std::to_string(port);
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Add = "0";
    return t;
}

Row_Result Check_One(int port, int timeout_ms) {
    Check_Options o;
    o.connect_timeout_ms = o.read_timeout_ms = timeout_ms;
    Plc_Check check(Plan_Check(One_Word(port)), Make_Snap7_Link, o);
    Row_Result result;
    std::mutex m;
    check.Start({[&](int, const Row_Result& r) {
                     std::lock_guard<std::mutex> lock(m);
                     result = r;
                 },
                 {},
                 {}});
    check.Wait();
    return result;
}

TEST(BadPlc, EveryMisbehaviourIsNamedAndNeverGivesAValue) {
    struct Case {
        Fault fault;
        Check_Status status;
        int text;
    };
    const Case cases[] = {
        {Fault::None, Check_Status::Ok, 0},
        {Fault::Fragments, Check_Status::Ok, 0},
        {Fault::Short_Item, Check_Status::Bad_Answer, added_text::Diag_Item_Size},
        {Fault::Long_Item, Check_Status::Bad_Answer, added_text::Diag_Item_Size},
        {Fault::Item_Overrun, Check_Status::Bad_Answer, added_text::Diag_Item_Overrun},
        {Fault::Header_Overrun, Check_Status::Bad_Answer, added_text::Diag_Answer_Length},
        {Fault::Write_Ack, Check_Status::Bad_Answer, added_text::Diag_Answer_Function},
        {Fault::Other_Reference, Check_Status::Bad_Answer, added_text::Diag_Answer_Ref},
        {Fault::Count_Lies, Check_Status::Bad_Answer, added_text::Diag_Answer_Count},
        {Fault::Bit_Transport, Check_Status::Bad_Answer, added_text::Diag_Item_Transport},
        // Each fragment inside the time-out, the whole answer far beyond it.
        {Fault::Drip_Fragments, Check_Status::Timeout, added_text::Diag_Read_Timeout},
        {Fault::Mute_Read, Check_Status::Timeout, added_text::Diag_Read_Timeout},
        {Fault::Close_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Reset_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Refuse_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Garbage_At_Connect, Check_Status::Bad_Answer, added_text::Diag_Connect_Garbage},
        {Fault::Close_At_Setup, Check_Status::Dropped, added_text::Diag_Setup_Dropped},
        {Fault::Long_Setup, Check_Status::Bad_Answer, added_text::Diag_Setup_Bad},
        {Fault::Close_Mid_Read, Check_Status::Dropped, added_text::Diag_Connection_Lost},
        {Fault::Reset_Mid_Read, Check_Status::Dropped, added_text::Diag_Connection_Lost},
    };
    for (const Case& c : cases) {
        Bad_Plc plc(c.fault);
        ASSERT_NE(plc.Port(), 0);
        // A close or reset is named, not waited out: with a long time-out a
        // wrong "timeout" would show as such.
        const bool closes = c.status == Check_Status::Refused || c.status == Check_Status::Dropped;
        const Row_Result r = Check_One(plc.Port(), closes ? 30000 : 1000);
        const int fault = static_cast<int>(c.fault);
        EXPECT_EQ(r.status, c.status) << "fault " << fault << " " << r.diagnosis.text << r.diagnosis.detail;
        EXPECT_EQ(r.diagnosis.text, c.text) << "fault " << fault;
        if (c.status == Check_Status::Ok) {
            EXPECT_EQ(r.value.text, "4660") << "fault " << fault;
        } else {
            EXPECT_TRUE(r.value.text.empty()) << "fault " << fault;
        }
    }
}

TEST(BadPlc, CancelDropsTheConnectionAtOnce) {
    Bad_Plc plc(Fault::Mute_Read);
    ASSERT_NE(plc.Port(), 0);
    Check_Options o;
    o.connect_timeout_ms = o.read_timeout_ms = 60000;
    Plc_Check check(Plan_Check(One_Word(plc.Port())), Make_Snap7_Link, o);
    check.Start({});
    ASSERT_TRUE(plc.Read_Seen(std::chrono::seconds(10)));
    check.Cancel();
    // Long before the read's minute is over, the PLC sees the close.
    EXPECT_TRUE(plc.Read_Then_Closed(std::chrono::seconds(10)));
    check.Wait();
}

#ifndef _WIN32
double Process_Cpu_Seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
#endif

TEST(PlcSimIdle, NoModeSpinsAfterAClientCameAndWent) {
#ifdef _WIN32
    GTEST_SKIP() << "the process's processor time is read through getrusage";
#else
    for (const Sim_Mode mode : {Sim_Mode::Serve, Sim_Mode::Protected, Sim_Mode::Mute, Sim_Mode::Drop}) {
        Plc_Sim sim;
        std::string error;
        ASSERT_TRUE(sim.Start(Read_Sim_Layout("DB 1 4\n"), Loopback, 0, mode, error)) << error;
        Check_One(sim.Port(), 300);
        const double before = Process_Cpu_Seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // A loop on the closed socket took most of a core; waiting costs
        // next to nothing.
        EXPECT_LT(Process_Cpu_Seconds() - before, 0.2) << "mode " << static_cast<int>(mode);
    }
#endif
}

}  // namespace
}  // namespace ks
