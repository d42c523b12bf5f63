#include "app/ui/version_check.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <string_view>

#include "session/app_state.h"
#include "session/vendor.h"
#include "texts/version.h"

namespace ks {

namespace {
// The answer is a dozen characters; anything far beyond that is not the service.
constexpr qsizetype Max_Answer_Bytes = 64 * 1024;
// A site that moved answers with one or two redirects; a chain is a loop.
constexpr int Max_Redirects = 5;
}  // namespace

Version_Checker::Version_Checker(QObject* parent)
    : QObject(parent), host_(QString::fromLatin1(Vendor_Host)), net_(new QNetworkAccessManager(this)) {
    // The proxy the user set up for the whole system (on Windows the
    // internet options, elsewhere the usual variables).
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        reply_->abort();
        Finish();  // in case the abort did not finish the reply itself
    });
}

Version_Checker::~Version_Checker() {
    // A query still running ends unheard with the program.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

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

bool Version_Checker::Start() {
    if (reply_) return false;
    body_.clear();
    too_long_ = false;
    answer_.reset();

    QNetworkRequest req(Query());
    req.setRawHeader("Accept", Version_Accept_Header);
    // Redirects are followed, to HTTPS too, but never from HTTPS back to
    // plain HTTP.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(Max_Redirects);
    // Cookies off: the service's cookies are neither kept nor sent.
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    reply_ = net_->get(req);
    connect(reply_, &QNetworkReply::readyRead, this, &Version_Checker::Read);
    connect(reply_, &QNetworkReply::finished, this, &Version_Checker::Finish);
    deadline_.start(timeout_ms_);
    emit busyChanged(true);
    return true;
}

void Version_Checker::Read() {
    if (!reply_) return;
    body_ += reply_->readAll();
    if (body_.size() > Max_Answer_Bytes) {
        too_long_ = true;
        reply_->abort();  // finishes the reply
    }
}

void Version_Checker::Finish() {
    if (!reply_) return;  // already finished
    QNetworkReply* r = reply_;
    reply_ = nullptr;
    r->disconnect(this);
    r->deleteLater();
    deadline_.stop();

    if (!too_long_ && r->isOpen()) body_ += r->readAll();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !too_long_ && body_.size() <= Max_Answer_Bytes && r->error() == QNetworkReply::NoError &&
                    status >= 200 && status < 300;
    if (ok) answer_ = body_;
    body_.clear();

    const bool newer =
        ok && Is_Newer_Version(std::string_view(answer_->constData(), static_cast<size_t>(answer_->size())),
                               Program_Version);
    emit busyChanged(false);
    emit finished(newer);
}

}  // namespace ks
