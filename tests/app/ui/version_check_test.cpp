// The version check against small HTTP servers on 127.0.0.1.
#include <QPointer>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

#include "app/ui/main_window.h"
#include "app/ui/soft_options.h"
#include "app/ui/version_check.h"
#include "session/app_state.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"

using namespace ks;

namespace {

const QByteArray Query_Path = "/home/download/GetversionSW.asp";

// What a path answers: a status, the headers after it and a body, with or
// without a Content-Length (without, the end of the connection ends it).
// A silent path never answers.
struct Page {
    Page(QByteArray status_ = "200 OK", QByteArray body_ = {}, QByteArray headers_ = {}, bool length_ = true)
        : status(std::move(status_)), body(std::move(body_)), headers(std::move(headers_)), length(length_) {}
    static Page Silent() {
        Page p;
        p.silent = true;
        return p;
    }
    QByteArray status;
    QByteArray body;
    QByteArray headers;
    bool length;
    bool silent = false;
};

// A certificate for 127.0.0.1 and localhost, valid from 2000 to 2099, and
// its key: made for this test alone, trusted by nothing else.
const char Test_Certificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBjDCCATKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAlsb2NhbGhv
c3QwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEyMzU5NTlaMBQxEjAQBgNVBAMM
CWxvY2FsaG9zdDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABJ6XvtTjqzC8LarM
eMEswW/BjA8wdn75rJfIsFXbyRk/FcGQVwbEXB8Pm9+ULynsABPE/TcXK9DmHS1j
LbA2iaWjczBxMBoGA1UdEQQTMBGCCWxvY2FsaG9zdIcEfwAAATAPBgNVHRMBAf8E
BTADAQH/MA4GA1UdDwEB/wQEAwIChDATBgNVHSUEDDAKBggrBgEFBQcDATAdBgNV
HQ4EFgQUGj6YAt9+ZI0yC7hag6tLO61yeyowCgYIKoZIzj0EAwIDSAAwRQIhAMrk
iyNFAF/LAYONjd822xST+iIlt1Ij3cRJOETn49EvAiApBORNG7Oe9NEOAHg3j0ad
0obrPMMv2kMhOVNfg5mckA==
-----END CERTIFICATE-----
)";
const char Test_Key[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgWN0xlPJPNi+IY2YT
kb/7SjjMjhg2fGPNpuPCXghn7pehRANCAASel77U46swvC2qzHjBLMFvwYwPMHZ+
+ayXyLBV28kZPxXBkFcGxFwfD5vflC8p7AATxP03FyvQ5h0tYy2wNoml
-----END PRIVATE KEY-----
)";

// A server whose connections speak TLS with the test certificate.
class Tls_Server : public QTcpServer {
protected:
    void incomingConnection(qintptr fd) override {
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(fd);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(QSslCertificate(QByteArray(Test_Certificate)));
        conf.setPrivateKey(QSslKey(QByteArray(Test_Key), QSsl::Ec));
        s->setSslConfiguration(conf);
        s->startServerEncryption();
        addPendingConnection(s);
    }
};

// Answers each request by its path (the query left off); 404 for a path it
// does not know. Over TLS, a client trusts it once Trust_Test_Certificate ran.
class FakeService : public QObject {
public:
    enum class Scheme { Http, Https };
    explicit FakeService(Scheme scheme = Scheme::Http)
        : scheme_(scheme),
          server_(scheme == Scheme::Https ? std::make_unique<Tls_Server>() : std::make_unique<QTcpServer>()) {
        connect(server_.get(), &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
        });
        server_->listen(QHostAddress::LocalHost, 0);
    }
    int Port() const { return server_->serverPort(); }
    QByteArray Url(const QByteArray& path) const {
        return (scheme_ == Scheme::Https ? "https" : "http") + QByteArray("://127.0.0.1:") +
               QByteArray::number(Port()) + path;
    }

    QHash<QByteArray, Page> pages;
    QList<QByteArray> requests;  // head of every request received

private:
    void Read(QTcpSocket* s) {
        QByteArray& buf = pending_[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buf.left(end);
        buf.clear();
        requests << head;
        const QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
        const Page page = pages.value(target.split('?').first(), Page("404 Not Found", "no such page"));
        if (page.silent) return;
        QByteArray answer = "HTTP/1.1 " + page.status + "\r\nContent-Type: text/html\r\n" + page.headers;
        answer += page.length ? "Content-Length: " + QByteArray::number(page.body.size()) + "\r\n"
                              : QByteArray("Connection: close\r\n");
        s->write(answer + "\r\n" + page.body);
        s->disconnectFromHost();
    }

    Scheme scheme_;
    std::unique_ptr<QTcpServer> server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

void Trust_Test_Certificate() {
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificate(QSslCertificate(QByteArray(Test_Certificate)));
    QSslConfiguration::setDefaultConfiguration(conf);
}

// A port on which nobody listens.
int Closed_Port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs one query to its end; empty when it did not end within `ms`.
std::optional<bool> Run(Version_Checker& check, int ms = 20000) {
    QSignalSpy done(&check, &Version_Checker::finished);
    if (!check.Start()) return std::nullopt;
    if (!done.wait(ms)) return std::nullopt;
    return done.takeFirst().at(0).toBool();
}

void Point(Version_Checker& check, const FakeService& svc) {
    check.Set_Server(QStringLiteral("127.0.0.1"), svc.Port());
}

}  // namespace

Q_DECLARE_METATYPE(Page)

class VersionCheckTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void requestHeadersAndCookies();
    void noServer();
    void silentServerEndsAtTheTimeoutWhileTheWindowRuns();
    void aHangingQueryEndsUnheardWithItsChecker();
    void httpsIsAvailable();
    void redirectToHttpsIsFollowedButNeverBack();
    void optionsButtonShowsTheResult();
    void timerTickShowsOrHidesTheLink();
    void eachAnswerGoesToWhoAsked();
};

void VersionCheckTest::answers_data() {
    // The query's page, and where a redirect points, the page it points to.
    QTest::addColumn<Page>("query");
    QTest::addColumn<Page>("moved");
    QTest::addColumn<bool>("newer");
    const auto ok = [](const QByteArray& body) { return Page("200 OK", body); };
    const auto redirect = [](const QByteArray& status, const QByteArray& to) {
        // The redirect's own body is not the answer.
        return Page(status, "VER. 9.999", "Location: " + to + "\r\n");
    };
    const Page none{QByteArray()};  // no page: not served
    QTest::newRow("newer") << ok("VER. 1.002") << none << true;
    QTest::newRow("newer, blanks and line end") << ok("  VER. 2.000\r\n") << none << true;
    QTest::newRow("equal") << ok("VER. 1.001") << none << false;
    QTest::newRow("equal, lower case") << ok("ver. 1.001") << none << false;
    QTest::newRow("older") << ok("VER. 1.000") << none << false;
    QTest::newRow("unknown code") << ok("VER. 0.000") << none << false;
    QTest::newRow("empty") << ok("") << none << false;
    QTest::newRow("two-digit major") << ok("VER. 10.001") << none << false;
    QTest::newRow("other format") << ok("<html>down</html>") << none << false;
    QTest::newRow("not found") << Page("404 Not Found", "VER. 9.999") << none << false;
    QTest::newRow("server error") << Page("500 Internal Server Error", "VER. 9.999") << none << false;
    QTest::newRow("no content") << Page("204 No Content") << none << false;

    // An answer longer than any version text is refused, whether its length
    // is announced or only the closed connection ends it; up to the limit
    // it counts.
    const QByteArray padded_to_limit = "VER. 1.002" + QByteArray(64 * 1024 - 10, ' ');
    QTest::newRow("at the size limit") << ok(padded_to_limit) << none << true;
    QTest::newRow("over the size limit") << ok(padded_to_limit + ' ') << none << false;
    QTest::newRow("over the size limit, no length")
        << Page("200 OK", padded_to_limit + ' ', {}, false) << none << false;
    QTest::newRow("far over the size limit, no length")
        << Page("200 OK", "VER. 1.002" + QByteArray(4 << 20, ' '), {}, false) << none << false;

    // Redirects are followed to the answer.
    QTest::newRow("301 to a newer answer")
        << redirect("301 Moved Permanently", "/moved") << ok("VER. 1.002") << true;
    QTest::newRow("302 to a newer answer")
        << redirect("302 Found", "@SERVER@/moved") << ok("VER. 1.002") << true;
    QTest::newRow("302 to an older answer") << redirect("302 Found", "/moved") << ok("VER. 1.000") << false;
    QTest::newRow("redirect to a missing page") << redirect("302 Found", "/gone") << none << false;
    QTest::newRow("redirect in a loop") << redirect("302 Found", Query_Path) << none << false;
    QTest::newRow("redirect without a target") << Page("302 Found", "VER. 9.999") << none << false;
    QTest::newRow("multiple choices") << Page("300 Multiple Choices", "VER. 9.999") << none << false;
}

void VersionCheckTest::answers() {
    QFETCH(Page, query);
    QFETCH(Page, moved);
    QFETCH(bool, newer);
    FakeService svc;
    query.headers.replace("@SERVER@", svc.Url(""));
    svc.pages[Query_Path] = query;
    if (!moved.status.isEmpty()) svc.pages["/moved"] = moved;
    Version_Checker check;
    Point(check, svc);
    QCOMPARE(Run(check), std::optional<bool>(newer));
    QVERIFY(!check.Busy());
    QVERIFY(!svc.requests.isEmpty());
    // A newer version is only ever read from an answer that arrived whole.
    if (newer) QVERIFY(check.Answer().has_value());
}

void VersionCheckTest::requestHeadersAndCookies() {
    FakeService svc;
    svc.pages[Query_Path] = Page("302 Found", "", "Location: /moved\r\nSet-Cookie: session=abc\r\n");
    svc.pages["/moved"] = Page("200 OK", "VER. 1.001", "Set-Cookie: user=def\r\n");
    Version_Checker check;
    Point(check, svc);
    QCOMPARE(Run(check), std::optional<bool>(false));
    QCOMPARE(check.Answer(), std::optional<QByteArray>("VER. 1.001"));
    QCOMPARE(Run(check), std::optional<bool>(false));
    QCOMPARE(svc.requests.size(), 4);  // the query and its redirect, twice
    for (int i = 0; i < svc.requests.size(); ++i) {
        const QByteArray& head = svc.requests[i];
        const QByteArray line = head.left(head.indexOf("\r\n"));
        QVERIFY2(line.startsWith(i % 2 ? "GET /moved HTTP/1."
                                       : "GET /home/download/GetversionSW.asp?nomesw=CS82411 HTTP/1."),
                 line.constData());
        // The redirected request asks for the same kinds of answer.
        QVERIFY2(
            head.contains("\r\nAccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"),
            head.constData());
        // The cookies the service set are not sent back.
        QVERIFY2(!head.toLower().contains("cookie"), head.constData());
    }
    // The vendor's host is the default target.
    QCOMPARE(Version_Checker().Query_Url(),
             QStringLiteral("http://www.morvane.com/home/download/GetversionSW.asp?nomesw=CS82411"));
}

void VersionCheckTest::noServer() {
    // Refused at once: no answer, not newer.
    Version_Checker check;
    check.Set_Server(QStringLiteral("127.0.0.1"), Closed_Port());
    QCOMPARE(Run(check), std::optional<bool>(false));
    QVERIFY(!check.Answer().has_value());
    QVERIFY(!check.Busy());
    // A second query may follow.
    QCOMPARE(Run(check), std::optional<bool>(false));
}

void VersionCheckTest::silentServerEndsAtTheTimeoutWhileTheWindowRuns() {
    FakeService svc;
    svc.pages[Query_Path] = Page::Silent();
    test::TempDir dir;
    App_State st;
    test::ScriptedMessages msg;
    TFKeystrelFirmWare w(st, msg, dir.Path());
    w.Create_Dialogs();
    w.show();
    Version_Checker& check = w.Version_Check;
    Point(check, svc);
    check.Set_Timeout(1000);
    auto* o = w.FSoftOptions;
    o->show();
    o->CB_En_Con->setChecked(true);
    o->CB_Update->setChecked(true);
    QVERIFY(o->Btn_Check_Update->isEnabled());

    // The click returns at once: the query runs on while the window answers,
    // and no second query starts meanwhile.
    QSignalSpy done(&check, &Version_Checker::finished);
    QTest::mouseClick(o->Btn_Check_Update, Qt::LeftButton);
    QVERIFY(check.Busy());
    QVERIFY(!o->Btn_Check_Update->isEnabled());
    QVERIFY(!check.Start());
    QVERIFY(o->LL_Check_Update->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(svc.requests.size(), 1, 10000);

    // Timed out: "no update", and the button is back.
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QVERIFY(!check.Busy());
    QCOMPARE(o->LL_Check_Update->text(), QStringLiteral("No Update Available"));
    QVERIFY(!o->LL_Check_Update->isHidden());
    QVERIFY(o->Btn_Check_Update->isEnabled());
    QCOMPARE(svc.requests.size(), 1);
    QVERIFY(msg.errors.empty());
}

void VersionCheckTest::aHangingQueryEndsUnheardWithItsChecker() {
    // The program ends while the server keeps silent: nothing waits for it
    // and nothing is told afterwards.
    FakeService svc;
    svc.pages[Query_Path] = Page::Silent();
    auto check = std::make_unique<Version_Checker>();
    Point(*check, svc);
    QSignalSpy done(check.get(), &Version_Checker::finished);
    QVERIFY(check->Start());
    QTRY_COMPARE_WITH_TIMEOUT(svc.requests.size(), 1, 10000);
    check.reset();
    QTest::qWait(50);
    QCOMPARE(done.size(), 0);
}

void VersionCheckTest::httpsIsAvailable() {
    // A site moved to HTTPS answers through the system's TLS (Schannel on
    // Windows, OpenSSL elsewhere), which must be there to be loaded.
    QVERIFY2(QSslSocket::supportsSsl(), qPrintable(QSslSocket::availableBackends().join(u',')));
}

void VersionCheckTest::redirectToHttpsIsFollowedButNeverBack() {
#ifdef _WIN32
    QSKIP("the test's TLS server needs a private key in the system's key store under Schannel");
#endif
    Trust_Test_Certificate();
    FakeService plain, tls(FakeService::Scheme::Https);
    plain.pages[Query_Path] = Page("301 Moved Permanently", "", "Location: " + tls.Url("/moved") + "\r\n");
    tls.pages["/moved"] = Page("200 OK", "VER. 1.002");
    Version_Checker check;
    Point(check, plain);
    QCOMPARE(Run(check), std::optional<bool>(true));
    QCOMPARE(tls.requests.size(), 1);
    QVERIFY(tls.requests[0].startsWith("GET /moved HTTP/1."));

    // From HTTPS back to plain HTTP: refused, the plain page is never asked.
    tls.pages["/moved"] = Page("302 Found", "", "Location: " + plain.Url("/plain") + "\r\n");
    plain.pages["/plain"] = Page("200 OK", "VER. 1.002");
    QCOMPARE(Run(check), std::optional<bool>(false));
    QCOMPARE(tls.requests.size(), 2);
    QCOMPARE(plain.requests.size(), 2);  // the query, twice
}

void VersionCheckTest::optionsButtonShowsTheResult() {
    FakeService svc;
    svc.pages[Query_Path] = Page("200 OK", "VER. 1.002");
    test::TempDir dir;
    App_State st;
    test::ScriptedMessages msg;
    TFKeystrelFirmWare w(st, msg, dir.Path());
    std::vector<std::string> opened;
    w.Set_Url_Opener([&](const std::string& u) { opened.push_back(u); });
    w.Create_Dialogs();
    Point(w.Version_Check, svc);
    auto* o = w.FSoftOptions;
    o->show();
    QVERIFY(o->LL_Check_Update->isHidden());
    o->CB_En_Con->setChecked(true);
    o->CB_Update->setChecked(true);
    QSignalSpy done(&w.Version_Check, &Version_Checker::finished);
    QTest::mouseClick(o->Btn_Check_Update, Qt::LeftButton);
    QVERIFY(done.wait(20000));
    QVERIFY(!o->LL_Check_Update->isHidden());
    QVERIFY(o->LL_Check_Update->text().contains(
        QStringLiteral("href=\"http://www.morvane.com/Home/download/download.asp#GD82411\"")));
    QVERIFY(o->LL_Check_Update->text().contains(
        QStringLiteral("New Version Available. Click Here for more Details")));
    emit o->LL_Check_Update->linkActivated(
        QStringLiteral("http://www.morvane.com/Home/download/download.asp#GD82411"));
    QCOMPARE(opened, std::vector<std::string>{"http://www.morvane.com/Home/download/download.asp#GD82411"});

    // The next showing hides the old result.
    o->hide();
    o->show();
    QVERIFY(o->LL_Check_Update->isHidden());
}

void VersionCheckTest::timerTickShowsOrHidesTheLink() {
    FakeService svc;
    svc.pages[Query_Path] = Page("200 OK", "VER. 1.002");
    test::TempDir dir;
    dir.Write("Keystrel.xml",
              "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
              "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
    App_State st;
    test::ScriptedMessages msg;
    TFKeystrelFirmWare w(st, msg, dir.Path());
    w.Create_Dialogs();
    w.show();
    Point(w.Version_Check, svc);
    QSignalSpy done(&w.Version_Check, &Version_Checker::finished);
    w.Timer_UpdateTimer();
    // The next tick is due in two hours, whatever the answer.
    QCOMPARE(w.Timer_Update.interval(), 7200000);
    QVERIFY(w.Timer_Update.isActive());
    QVERIFY(done.wait(20000));
    QVERIFY(w.LL_Update->isVisible());
    QVERIFY(w.LL_Update->text().contains(QStringLiteral("download.asp#GD82411")));
    QVERIFY(
        w.LL_Update->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));

    svc.pages[Query_Path].body = "VER. 0.000";
    w.Timer_UpdateTimer();
    QVERIFY(done.wait(20000));
    QVERIFY(!w.LL_Update->isVisible());
    QCOMPARE(svc.requests.size(), 2);
}

void VersionCheckTest::eachAnswerGoesToWhoAsked() {
    // The options dialog's answer does not move the main window's link, a
    // tick's answer does not show in the dialog, and a tick while the
    // dialog's query runs leaves both alone.
    FakeService svc;
    svc.pages[Query_Path] = Page("200 OK", "VER. 1.002");
    test::TempDir dir;
    App_State st;
    test::ScriptedMessages msg;
    TFKeystrelFirmWare w(st, msg, dir.Path());
    w.Create_Dialogs();
    w.show();
    Point(w.Version_Check, svc);
    QSignalSpy done(&w.Version_Check, &Version_Checker::finished);
    auto* o = w.FSoftOptions;
    o->show();
    o->CB_En_Con->setChecked(true);
    o->CB_Update->setChecked(true);

    QTest::mouseClick(o->Btn_Check_Update, Qt::LeftButton);
    w.Timer_UpdateTimer();  // refused: the dialog's query runs
    QVERIFY(done.wait(20000));
    QVERIFY(o->LL_Check_Update->text().contains(QStringLiteral("New Version Available")));
    QVERIFY(!w.LL_Update->isVisible());
    QCOMPARE(svc.requests.size(), 1);

    o->hide();
    o->show();
    w.Timer_UpdateTimer();
    QVERIFY(done.wait(20000));
    QVERIFY(w.LL_Update->isVisible());
    QVERIFY(o->LL_Check_Update->isHidden());
}

QTEST_MAIN(VersionCheckTest)
#include "version_check_test.moc"
