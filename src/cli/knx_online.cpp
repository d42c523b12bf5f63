/*
 * Gives the KNX commands their shared steps: turning --interface into an endpoint, loading the
 * project's KNX_SetAccess table as a rule index, collecting what the client reports in a
 * Link_Watch, and noticing Ctrl+C. Link_Watch::Events returns callbacks that capture the watch
 * itself, so the watch must outlive any client given them. The closed flag and the problem are
 * read and written only under the watch's mutex, while telegrams go straight into the inbox.
 * Interrupt_Watch swaps in a SIGINT handler that sets one shared atomic flag, and puts the earlier
 * handler back when it is destroyed.
 */
#include "cli/knx_online.h"

#include <csignal>

#include "cli/commands.h"
#include "core/text_util.h"
#include "knxnet/knxnet_frame.h"
#include "session/project_file_id.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

// One flag for every Interrupt_Watch; it is atomic because the signal handler sets it while the
// command's thread reads it.
std::atomic<bool> g_pressed{false};
extern "C" void On_Interrupt(int) { g_pressed = true; }

}  // namespace

Interrupt_Watch::Interrupt_Watch() {
    // Cleared before the handler goes in, so a press seen by an earlier watch does not end this
    // one at once.
    g_pressed = false;
    previous_ = std::signal(SIGINT, On_Interrupt);
}

Interrupt_Watch::~Interrupt_Watch() { std::signal(SIGINT, previous_); }

const std::atomic<bool>& Interrupt_Watch::Pressed() { return g_pressed; }

// Prints and returns nothing when the option is absent; an unparsable value also prints, and then
// the empty result of Parse_Endpoint is returned as it is.
std::optional<knxnet::Endpoint> Interface_Option(std::string_view command, const Arguments& args) {
    if (!args.Has("--interface")) {
        Print_Error(command, "--interface IP[:PORT] must be given (see keystrel-cli " + std::string(command) +
                                 " --help)");
        return std::nullopt;
    }
    const std::string text = args.Value("--interface");
    std::optional<knxnet::Endpoint> e = knxnet::Parse_Endpoint(text);
    if (!e) {
        const Text_List& texts = English_Texts();
        Problem p;
        p.text = added_text::Knx_Bad_Interface;
        // The user's text is escaped, so control characters in it reach the terminal only as
        // escapes.
        p.args = {Escape_Line(text)};
        Print_Error(command, Problem_Text(p, texts));
    }
    return e;
}

std::optional<knxnet::Rule_Index> Project_Rules(std::string_view command, const std::string& dir) {
    if (!Is_Directory(dir)) {
        Print_Not_A_Folder(command, dir);
        return std::nullopt;
    }
    // The table is loaded by file id; any damage prints one message and gives nothing, and only an
    // undamaged table is turned into Bus_Rules and then indexed.
    const Table_Load<KNX_Access_Table> r =
        Load_Table(KNX_SetAccess_File(), Project_File_Path(dir, Project_File_Id::KNX_SetAccess));
    if (r.Damaged()) {
        const Text_List& texts = English_Texts();
        Print_Error(command, std::string(KNX_SetAccess_File_Name) +
                                 ": damaged file: " + Escape_Line(Damage_Text(r.problems, texts)));
        return std::nullopt;
    }
    return knxnet::Rule_Index(knxnet::Bus_Rules(r.table));
}

knxnet::Client_Events Link_Watch::Events() {
    knxnet::Client_Events e;
    e.telegram = [this](const knxnet::Bus_Telegram& t) { inbox.Put(t); };
    e.closed = [this](const std::optional<Problem>& p) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
            problem = p;
        }
        // The inbox is woken after the lock is released, so a thread woken this way finds closed
        // already set and can take the mutex in Closed() or Last_Problem().
        inbox.Wake();
    };
    return e;
}

bool Link_Watch::Closed() {
    std::lock_guard<std::mutex> lock(mutex);
    return closed;
}

std::optional<Problem> Link_Watch::Last_Problem() {
    std::lock_guard<std::mutex> lock(mutex);
    return problem;
}

// True whenever no problem was recorded, which includes a link still open and one closed without a
// problem.
bool Link_Watch::Report(std::string_view command) {
    const std::optional<Problem> p = Last_Problem();
    if (!p) return true;
    Print_Error(command, Escape_Line(Problem_Text(*p, English_Texts())));
    return false;
}

}  // namespace ks::cli
