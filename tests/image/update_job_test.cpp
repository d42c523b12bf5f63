/*
 * Checks that an update job is written to Ethernet_Update.xml exactly as expected, by building the
 * expected text from fixed header parts plus one Operation_Xml string for each operation and
 * comparing it with the whole file. The option index picks the operations: 0 gives the sim file
 * and both bank files, 1 gives the sim file only, and 2 gives both bank files. Build_Update_Job
 * fills a pugi document in memory. Compile_XML_Parameter_New_Boot writes the file into a program
 * directory and returns an empty message when it succeeds. Indexes outside 0 to 2, or a folder
 * that does not exist, return a message instead.
 */
#include "image/update_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "formats/xml_util.h"
#include "support/test_support.h"

namespace ks {
namespace {

// Every Operation element must have these children, and in this order. OperationChildrenInOrder
// compares each operation's child names with this list one by one.
const char* const kOperationChildren[] = {"Ope_Protection_Enabled",
                                          "Ope_GoToBoot_Before",
                                          "Ope_GoToApp_Before",
                                          "Ope_IP_Address",
                                          "Ope_Port",
                                          "Ope_Port_Sec",
                                          "Ope_Erase_Memory",
                                          "Ope_FileName",
                                          "Ope_Start_Address",
                                          "Ope_Memory_Type",
                                          "Ope_Bank_Type",
                                          "Ope_Read_Back",
                                          "Ope_Write_CSS",
                                          "Ope_Address_CSS",
                                          "Ope_Command_CSS",
                                          "Ope_Write_Internal_Data",
                                          "Ope_WID_Address",
                                          "Ope_WID_Command",
                                          "Ope_WID_Data",
                                          "Ope_GoToApp_After"};

// What varies between the three kinds of operation.
struct Op {
    // A full path: the sim file lives in the master directory, and the bank files live under the
    // project's bin folder.
    std::string file;
    const char* start;
    const char* bank_type;
    const char* write_css;
    // "1" only on the last operation of a job, so only that step returns the converter to its
    // application.
    const char* go_to_app_after;
};

// Every child except these Op fields and Ope_Read_Back is fixed text, so a change to any default
// in the writer shows up as a difference in the whole string.
std::string Operation_Xml(const Op& op, bool read_back) {
    return std::string(
               "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
               "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
               "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory><Ope_FileName>") +
           op.file + "</Ope_FileName><Ope_Start_Address>" + op.start +
           "</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>" + op.bank_type +
           "</Ope_Bank_Type><Ope_Read_Back>" + (read_back ? "1" : "0") + "</Ope_Read_Back><Ope_Write_CSS>" +
           op.write_css +
           "</Ope_Write_CSS><Ope_Address_CSS>0x07A00</Ope_Address_CSS><Ope_Command_CSS>0x02</Ope_Command_CSS>"
           "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x07810</Ope_WID_Address>"
           "<Ope_WID_Command>0x02</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>"
           "<Ope_GoToApp_After>" +
           op.go_to_app_after + "</Ope_GoToApp_After></Operation>";
}

// One expected job: the option index, the read-back flag that every operation repeats, and the
// operations in the order they must appear.
struct JobCase {
    int option;
    bool read_back;
    std::vector<Op> ops;
};

TEST(UpdateJob, WrittenElementForElement) {
    test::TempDir program, master, project;
    const std::string sim = Join_Path(master.Path(), "Viv82411.sim");
    const std::string b1 = Join_Path(Join_Path(project.Path(), "bin"), "bank1.bin");
    const std::string b2 = Join_Path(Join_Path(project.Path(), "bin"), "bank2.bin");
    // Option 1 appears twice so that Ope_Read_Back is checked both as 1 and as 0. Option 0 lists
    // the same two bank operations as option 2, after the sim operation.
    const JobCase cases[] = {
        {0,
         true,
         {{sim, "0x8000", "1", "1", "0"}, {b1, "0x07000", "2", "0", "0"}, {b2, "0x80000", "2", "0", "1"}}},
        {1, true, {{sim, "0x8000", "1", "1", "1"}}},
        {1, false, {{sim, "0x8000", "1", "1", "1"}}},
        {2, false, {{b1, "0x07000", "2", "0", "0"}, {b2, "0x80000", "2", "0", "1"}}},
    };
    for (const auto& c : cases) {
        Update_Job job;
        // The trailing space must also appear inside IP_Address_Dev in the expected text below.
        job.Device_Address = "192.168.2.205 ";  // as typed, not trimmed
        job.Option_Index = c.option;
        job.Read_Back = c.read_back;
        job.Master_Dir = master.Path();
        job.Project_Path = project.Path();
        // The same program directory is reused for each case, so each compile overwrites the file
        // the previous case wrote.
        ASSERT_TRUE(Compile_XML_Parameter_New_Boot(job, program.Path()).empty());
        // Header fields that do not depend on the job. Only IP_Address_Dev comes from the job.
        std::string expected =
            "<Ethernet_Update><Version>1000</Version><Title>Morvane - CS82411 Ethernet Update</Title>"
            "<IP_Address_Dev>192.168.2.205 </IP_Address_Dev><Application_Port>10000</Application_Port>"
            "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
            "<Address_Protection>0x07800</Address_Protection><Protections><Protection>0x2DC</Protection>"
            "</Protections><Operations>";
        for (const Op& op : c.ops) expected += Operation_Xml(op, c.read_back);
        expected += "</Operations></Ethernet_Update>";
        EXPECT_EQ(Read_File(Join_Path(program.Path(), "Ethernet_Update.xml")),
                  std::optional<std::string>(expected))
            << "option " << c.option;
    }
}

// Option 0 gives three operations. Each is checked by child names only, so a reordering is caught
// even when the values are right.
TEST(UpdateJob, OperationChildrenInOrder) {
    Update_Job job;
    job.Option_Index = 0;
    pugi::xml_document doc;
    ASSERT_TRUE(Build_Update_Job(job, doc));
    int ops = 0;
    for (pugi::xml_node op : doc.child("Ethernet_Update").child("Operations").children()) {
        ++ops;
        std::vector<std::string> names;
        for (pugi::xml_node c : op.children()) names.emplace_back(c.name());
        EXPECT_EQ(names,
                  std::vector<std::string>(std::begin(kOperationChildren), std::end(kOperationChildren)));
    }
    EXPECT_EQ(ops, 3);
    // Only the last operation returns the converter to its application.
    EXPECT_STREQ(
        doc.child("Ethernet_Update").child("Operations").last_child().child_value("Ope_GoToApp_After"), "1");
    // First_Node must return the Ethernet_Update root, not a declaration or other node in front of
    // it.
    EXPECT_EQ(First_Node(doc).name(), std::string("Ethernet_Update"));
}

TEST(UpdateJob, UnknownOptionWritesNothing) {
    test::TempDir program;
    const std::string path = Join_Path(program.Path(), "Ethernet_Update.xml");
    // Both indexes lie just outside 0 to 2.
    for (const int option : {-1, 3}) {
        Update_Job job;
        job.Option_Index = option;
        EXPECT_FALSE(Compile_XML_Parameter_New_Boot(job, program.Path()).empty());
        // A rejected job must not leave even an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(To_Path(path)));
    }
}

TEST(UpdateJob, ReplacesAnEarlierFileAndReportsAFailure) {
    test::TempDir program;
    program.Write("Ethernet_Update.xml", "<old/>");
    Update_Job job;
    job.Option_Index = 2;
    ASSERT_TRUE(Compile_XML_Parameter_New_Boot(job, program.Path()).empty());
    // Option 2 succeeds and the content is replaced, not appended, so "<old" is gone.
    EXPECT_EQ(Read_File(Join_Path(program.Path(), "Ethernet_Update.xml"))->find("<old"), std::string::npos);
    // The folder "missing" was never created, so the write fails and a non-empty message comes
    // back.
    EXPECT_FALSE(Compile_XML_Parameter_New_Boot(job, Join_Path(program.Path(), "missing")).empty());
}

}  // namespace
}  // namespace ks
