#include "knxnet/rule_check.h"

#include <algorithm>
#include <map>

#include "image/image_decode.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"

namespace ks::knxnet {

namespace {

Problem Note(int text, std::vector<Problem_Arg> args = {}) {
    Problem p;
    p.kind = Problem_Kind::Warning;
    p.text = text;
    p.args = std::move(args);
    return p;
}

}  // namespace

const char* Check_Status_Name(Check_Status s) {
    switch (s) {
        case Check_Status::Answered:
            return "answered";
        case Check_Status::No_Answer:
            return "no_answer";
        case Check_Status::Conflict:
            return "conflict";
        case Check_Status::Not_Checked:
            return "not_checked";
    }
    return "";
}

int Check_Status_Text(Check_Status s) {
    switch (s) {
        case Check_Status::Answered:
            return added_text::Check_Answered;
        case Check_Status::No_Answer:
            return added_text::Check_No_Answer;
        case Check_Status::Conflict:
            return added_text::Check_Conflict;
        case Check_Status::Not_Checked:
            return added_text::Status_Not_Checked;
    }
    return added_text::Check_No_Answer;
}

std::string Check_Message(const Check_Result& r, const Text_List& texts) {
    std::string s;
    for (const Problem& p : r.message) s += Problem_Text(p, texts);
    return s;
}

Check_Result Judge(const Bus_Rule& rule, const std::vector<Answer>& answers, uint16_t converter,
                   std::optional<bool> confirmed) {
    Check_Result r;
    r.row = rule.row;
    r.destination = Group_Address_Text(rule.destination);
    r.mnemonic = rule.mnemonic;
    r.typed = Rule_Type(rule);
    r.confirmed = confirmed;
    if (answers.empty() && confirmed == false) {
        r.status = Check_Status::Not_Checked;
        r.fault = true;
        r.message.push_back(Note(added_text::Check_Not_Delivered));
        return r;
    }
    const auto own = [&](uint16_t source) {
        return source == rule.source || (converter != 0 && source == converter);
    };
    std::vector<uint16_t> others;
    for (const Answer& a : answers)
        if (!own(a.source) && std::find(others.begin(), others.end(), a.source) == others.end())
            others.push_back(a.source);
    if (answers.empty()) {
        r.status = Check_Status::No_Answer;
        r.fault = !rule.converter_answers;
        r.message.push_back(
            Note(rule.converter_answers ? added_text::Check_None_Expected : added_text::Check_None_Missing));
        return r;
    }
    // The value of the first answer from another device, else the converter's.
    const auto first_other =
        std::find_if(answers.begin(), answers.end(), [&](const Answer& a) { return !own(a.source); });
    const Answer& shown = first_other != answers.end() ? *first_other : answers.front();
    r.value = Decode_Rule_Value(rule, shown.telegram);
    r.typed = Decode_Typed_Value(rule, shown.telegram);
    if (rule.converter_answers && !others.empty()) {
        r.status = Check_Status::Conflict;
        r.fault = true;
        r.message.push_back(Note(added_text::Check_Conflict_Note, {Individual_Address_Text(others.front())}));
    } else {
        r.status = Check_Status::Answered;
        r.message.push_back(
            others.empty()
                ? Note(added_text::Check_Answered_By_Converter, {Individual_Address_Text(shown.source)})
                : Note(added_text::Check_Answered_By, {Individual_Address_Text(shown.source)}));
    }
    if (others.size() > 1)
        r.message.push_back(Note(added_text::Check_Several, {std::to_string(others.size())}));
    if (!r.value) r.message.push_back(Note(added_text::Check_Not_Decoded));
    return r;
}

Check_Result Not_Checked(const Bus_Rule& rule, const Problem& why) {
    Check_Result r;
    r.row = rule.row;
    r.destination = Group_Address_Text(rule.destination);
    r.mnemonic = rule.mnemonic;
    r.typed = Rule_Type(rule);
    r.status = Check_Status::Not_Checked;
    r.fault = true;
    r.message.push_back(why);
    return r;
}

std::optional<Problem> Run_Rule_Check(Knx_Client& client, Telegram_Inbox& inbox,
                                      const std::vector<Bus_Rule>& rules, const Check_Options& options,
                                      const std::atomic<bool>& cancel,
                                      const std::function<void(const Check_Result&)>& result) {
    using Steady = std::chrono::steady_clock;
    // The acknowledgement and the connection state answer wake nobody: they
    // are looked for this often once the wait for answers is over.
    constexpr std::chrono::milliseconds poll{10};
    // One read per address, asked in the order of the first rule naming it.
    std::vector<uint16_t> order;
    std::map<uint16_t, std::vector<const Bus_Rule*>> by_address;
    for (const Bus_Rule& r : rules) {
        std::vector<const Bus_Rule*>& v = by_address[r.destination];
        if (v.empty()) order.push_back(r.destination);
        v.push_back(&r);
    }
    const auto closed = [&] { return client.Status() == Link_Status::Closed; };
    // What came back for one address's read.
    struct Heard {
        std::vector<Answer> answers;
        std::optional<bool> confirmed;
    };
    // Waits until `done`, the cancel or the connection's end, taking the
    // responses to `address` and the confirmation of its read that arrive
    // until then into `heard`.
    const auto wait = [&](uint16_t address, Steady::time_point until, Heard& heard,
                          const std::function<bool()>& done) {
        while (!cancel && !closed() && !(Steady::now() >= until && done())) {
            inbox.Wait_Until(std::max(until, Steady::now() + poll));
            for (Bus_Telegram& b : inbox.Take_All()) {
                const Telegram& t = b.telegram;
                if (!t.group || t.destination != address) continue;
                if (t.code == L_Data_Ind && t.Service() == Group_Service::Response)
                    heard.answers.push_back({t.source, t});
                else if (t.code == L_Data_Con && t.Service() == Group_Service::Read)
                    heard.confirmed = !t.confirm_error;
            }
        }
    };
    // A server gone silent is noticed only when it fails to acknowledge the
    // next read, or to answer a connection state request after the last
    // wait; until then an address's verdict is held, since the missing
    // answers may be the lost connection's.
    size_t held = order.size();
    Heard held_heard;
    const auto release = [&] {
        if (held < order.size())
            for (const Bus_Rule* r : by_address[order[held]])
                result(Judge(*r, held_heard.answers, options.converter, held_heard.confirmed));
        held = order.size();
    };
    const auto lost_from = [&](size_t first) {
        // Only a Stop() ends it without a problem, and nobody stops it mid-check.
        const Problem why = client.Ending().value_or(
            Note(added_text::Knx_Closed_By_Server, {Endpoint_Text(client.Server())}));
        for (size_t i = std::min(first, held); i < order.size(); ++i)
            for (const Bus_Rule* r : by_address[order[i]]) result(Not_Checked(*r, why));
        return std::optional<Problem>(why);
    };

    // Wait for the tunnel before the first read's time starts.
    while (client.Status() == Link_Status::Connecting && !cancel)
        inbox.Wait_Until(Steady::now() + std::chrono::milliseconds(20));
    for (size_t i = 0; i < order.size(); ++i) {
        if (cancel) return std::nullopt;
        if (closed()) return lost_from(i);
        inbox.Take_All();  // what came before this read answers another question
        client.Group_Read(order[i]);
        Heard heard;
        // The wait, and then the read's acknowledgement if it is late: this
        // check queues nothing but its reads.
        wait(order[i], Steady::now() + options.timeout, heard, [&] { return client.Unsent() == 0; });
        if (cancel) return std::nullopt;
        if (closed()) return lost_from(i);
        // This read's acknowledgement shows that the server outlived the last wait.
        release();
        held = i;
        held_heard = std::move(heard);
    }
    if (held < order.size()) {
        const uint64_t before = client.Link_Confirmations();
        client.Confirm_Link();
        Heard late;  // answers after the wait count no more
        wait(order[held], Steady::now(), late, [&] { return client.Link_Confirmations() > before; });
        if (cancel) return std::nullopt;
        if (closed()) return lost_from(held);
        release();
    }
    return std::nullopt;
}

Check_Tally Tally(const std::vector<Check_Result>& results) {
    Check_Tally t;
    for (const Check_Result& r : results) {
        switch (r.status) {
            case Check_Status::Answered:
                ++t.answered;
                break;
            case Check_Status::No_Answer:
                ++t.no_answer;
                break;
            case Check_Status::Conflict:
                ++t.conflict;
                break;
            case Check_Status::Not_Checked:
                ++t.not_checked;
                break;
        }
        t.fault |= r.fault;
    }
    return t;
}

}  // namespace ks::knxnet
