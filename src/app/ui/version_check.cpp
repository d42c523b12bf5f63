#include "app/ui/version_check.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/http_get.h"
#include "session/app_state.h"
#include "session/vendor.h"
#include "texts/version.h"

namespace ks {

namespace {
// The answer is a dozen characters; anything far beyond that is not the service.
constexpr size_t Max_Answer_Bytes = 64 * 1024;
}  // namespace

Version_Checker::Version_Checker(QObject* parent)
    : QObject(parent), host_(QString::fromLatin1(Vendor_Host)) {}

void Version_Checker::Set_Server(const QString& host, int port) {
    host_ = host;
    port_ = port;
}

QUrl Version_Checker::Query() const {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host_);
    if (port_ != 80) url.setPort(port_);
    url.setPath(QString::fromLatin1(Version_Query_Path));
    QUrlQuery q;
    q.addQueryItem(QString::fromLatin1(Version_Query_Param), QString::fromLatin1(App_State::SW_Code));
    url.setQuery(q);
    return url;
}

QString Version_Checker::Query_Url() const { return Query().toString(); }

std::optional<QByteArray> Version_Checker::Fetch() {
    if (busy_) return std::nullopt;
    busy_ = true;
    emit busyChanged(true);

    const QUrl url = Query();
    Http_Request req;
    req.host = host_.toStdString();
    req.port = port_;
    req.target =
        (url.path(QUrl::FullyEncoded) + QLatin1Char('?') + url.query(QUrl::FullyEncoded)).toStdString();
    req.headers = {{"Accept", Version_Accept_Header}};
    req.timeout = std::chrono::milliseconds(timeout_ms_);
    req.max_body = Max_Answer_Bytes;
    // The exchange runs in a thread of its own while the windows keep
    // painting and answering; should the program end or the time-out pass
    // meanwhile (a name lookup can hang), the loop ends and the exchange is
    // left to finish alone.
    struct Exchange {
        std::mutex m;
        bool done = false;
        Http_Answer answer;
    };
    auto ex = std::make_shared<Exchange>();
    std::thread([ex, req] {
        Http_Answer a = Http_Get(req);
        std::lock_guard<std::mutex> g(ex->m);
        ex->answer = std::move(a);
        ex->done = true;
    }).detach();
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        std::lock_guard<std::mutex> g(ex->m);
        if (ex->done) loop.quit();
    });
    poll.start();
    QTimer::singleShot(timeout_ms_, &loop, &QEventLoop::quit);
    loop.exec();
    Http_Answer a;
    {
        std::lock_guard<std::mutex> g(ex->m);
        if (ex->done) a = ex->answer;  // else no answer: time-out or the program ending
    }
    // Redirects are not followed: only the answer of the query itself counts.
    std::optional<QByteArray> body;
    if (a.ok && a.status >= 200 && a.status < 300) body = QByteArray::fromStdString(a.body);
    busy_ = false;
    emit busyChanged(false);
    return body;
}

bool Version_Checker::Check_Version() {
    const auto body = Fetch();
    if (!body) return false;
    return Is_Newer_Version(std::string_view(body->constData(), static_cast<size_t>(body->size())),
                            Program_Version);
}

}  // namespace ks
