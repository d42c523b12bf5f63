#pragma once
// The version query to the vendor's web service, through Qt's network
// library in the window's own event loop: nothing waits for the answer.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace ks {

class Version_Checker : public QObject {
    Q_OBJECT
public:
    explicit Version_Checker(QObject* parent = nullptr);
    ~Version_Checker() override;

    // Where the query goes; the vendor's host on port 80 unless a test points
    // it elsewhere (e.g. "127.0.0.1" and its own port).
    void Set_Server(const QString& host, int port);
    QString Host() const { return host_; }
    int Port() const { return port_; }
    // Longest time a query may take, redirects included; then it counts as
    // failed.
    void Set_Timeout(int ms) { timeout_ms_ = ms; }
    int Timeout() const { return timeout_ms_; }

    // True while a query runs; a second query is refused meanwhile.
    bool Busy() const { return reply_ != nullptr; }

    // The full address of the query.
    QString Query_Url() const;

    // Sends the query and returns at once; `finished` follows. False (and no
    // `finished`) when another query is still running.
    bool Start();

    // The body of the last finished query; empty when it failed (no
    // connection, HTTP error status, a redirect to plain HTTP, time-out, an
    // answer longer than a version text could ever be).
    const std::optional<QByteArray>& Answer() const { return answer_; }

signals:
    void busyChanged(bool busy);
    // The end of a query: true when the service reports a version newer than
    // the program's own. Never an error: a failed request counts as "not
    // newer".
    void finished(bool newer);

private:
    QUrl Query() const;
    void Read();
    void Finish();

    QString host_;
    int port_ = 80;
    int timeout_ms_ = 10000;
    QNetworkAccessManager* net_;
    QNetworkReply* reply_ = nullptr;
    QTimer deadline_;
    QByteArray body_;
    bool too_long_ = false;
    std::optional<QByteArray> answer_;
};

}  // namespace ks
