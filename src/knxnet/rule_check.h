#pragma once
// The online check of a project's KNX rules: one GroupValueRead per group
// address that an enabled rule sends to, and for each rule what came back
// within the wait: answered (with the value read as the rule reads it), no
// answer, or a conflict where another device answers an address that the
// converter will answer itself; not checked when the connection ended
// first. Only reads are sent.
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/problem.h"
#include "knxnet/bus_rules.h"
#include "knxnet/knx_client.h"

namespace ks {
class Text_List;
}

namespace ks::knxnet {

enum class Check_Status { Answered, No_Answer, Conflict, Not_Checked };
// "answered", "no_answer", "conflict", "not_checked"
const char* Check_Status_Name(Check_Status s);
int Check_Status_Text(Check_Status s);  // the status in the text table

struct Check_Result {
    int row = 0;
    std::string destination;  // "1/2/3"
    std::string mnemonic;
    Check_Status status = Check_Status::No_Answer;
    std::optional<Rule_Value> value;
    std::optional<Typed_Value> typed;  // by the rule's DPT
    // Whether the status asks for work before commissioning: a conflict,
    // or no answer where the converter needs one.
    bool fault = false;
    // The note, in the text table's terms (a text and what fills it), and
    // the notes that follow it.
    std::vector<Problem> message;
    // The interface's confirmation of the read: whether the bus took it;
    // none when no confirmation came within the wait.
    std::optional<bool> confirmed;
};
std::string Check_Message(const Check_Result& r, const Text_List& texts);

// The answers that arrived for a rule's address.
struct Answer {
    uint16_t source = 0;
    Telegram telegram;
};
// The addresses the converter answers from: the rule's own source address
// and the converter's address on the bus (`converter`, 0 when unknown).
// A read the bus did not take (`confirmed` false) that nobody answered
// says nothing of the address: not checked, rather than "no answer".
Check_Result Judge(const Bus_Rule& rule, const std::vector<Answer>& answers, uint16_t converter,
                   std::optional<bool> confirmed = std::nullopt);

struct Check_Options {
    std::chrono::milliseconds timeout{1000};  // the wait for answers to each read
    uint16_t converter = 0;                   // the converter's own address, if known
};

// A rule whose address was not read to the end: the connection ended first
// (`why`, the connection's problem, is its message).
Check_Result Not_Checked(const Bus_Rule& rule, const Problem& why);

// Runs the check over a client whose telegrams go to `inbox`: one read per
// destination, in rule order, each followed by the wait. `result` is called
// once for every rule as its address is done, unless `cancel` ends the run
// (between reads and during a wait). A verdict stands only once the
// connection is known to have outlived its wait; when the connection ends
// first, that rule and every one after it are Not_Checked with the reason,
// which is also returned.
std::optional<Problem> Run_Rule_Check(Knx_Client& client, Telegram_Inbox& inbox,
                                      const std::vector<Bus_Rule>& rules, const Check_Options& options,
                                      const std::atomic<bool>& cancel,
                                      const std::function<void(const Check_Result&)>& result);

// The number of answered, unanswered, conflicting and unchecked rules, and
// whether any needs work (as Check_Result::fault).
struct Check_Tally {
    int answered = 0, no_answer = 0, conflict = 0, not_checked = 0;
    bool fault = false;
};
Check_Tally Tally(const std::vector<Check_Result>& results);

}  // namespace ks::knxnet
