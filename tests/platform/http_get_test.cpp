// Reading a web server's answer: status, head and body, cut answers refused.
#include <gtest/gtest.h>

#include "platform/http_get.h"

namespace ks {
namespace {

// One row of the table: the raw bytes as a server would send them and what the parser must make of
// them; when ok is false, status and body are not compared.
struct Answer_Case {
    const char* name;
    const char* bytes;
    bool ok;
    int status;
    const char* body;
};

class HttpAnswer : public testing::TestWithParam<Answer_Case> {};

TEST_P(HttpAnswer, IsReadAsTheServerMeantIt) {
    const Answer_Case& c = GetParam();
    const Http_Answer a = Parse_Http_Answer(c.bytes);
    // Streaming a.error prints the parser's own reason whenever its verdict differs from the row.
    EXPECT_EQ(a.ok, c.ok) << a.error;
    // A refused answer must still say why; its status and body mean nothing, so they are not
    // checked.
    if (!c.ok) {
        EXPECT_FALSE(a.error.empty());
        return;
    }
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.body, c.body);
}

// Each row's name becomes the test's name, so names must be unique identifiers. For example,
// LengthBoundsTheBody has Content-Length 3 and keeps "abc" of "abcdef", while CutShort promises 10
// bytes, delivers 3, and is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpAnswer,
    testing::Values(
        Answer_Case{"Plain", "HTTP/1.0 200 OK\r\n\r\nVER. 1.002", true, 200, "VER. 1.002"},
        Answer_Case{"LengthBoundsTheBody", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", true, 200,
                    "abc"},
        Answer_Case{"LengthNameInAnyCase", "HTTP/1.1 200 OK\r\ncontent-LENGTH:  2\r\nX: y\r\n\r\nabc", true,
                    200, "ab"},
        Answer_Case{"ErrorStatusIsAnAnswer", "HTTP/1.0 404 Not Found\r\n\r\nnope", true, 404, "nope"},
        Answer_Case{"EmptyBody", "HTTP/1.0 204 No Content\r\n\r\n", true, 204, ""},
        Answer_Case{"CutShort", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc", false, 0, ""},
        Answer_Case{"BadLength", "HTTP/1.0 200 OK\r\nContent-Length: x1\r\n\r\nabc", false, 0, ""},
        Answer_Case{"HugeLength", "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nabc",
                    false, 0, ""},
        Answer_Case{"NoEndOfHead", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\n", false, 0, ""},
        Answer_Case{"NotHttp", "<html>hello</html>\r\n\r\n", false, 0, ""},
        Answer_Case{"NoStatus", "HTTP/1.0\r\n\r\nabc", false, 0, ""},
        Answer_Case{"StatusNotDigits", "HTTP/1.0 2x0 OK\r\n\r\nabc", false, 0, ""},
        Answer_Case{"Nothing", "", false, 0, ""}),
    [](const testing::TestParamInfo<Answer_Case>& i) { return std::string(i.param.name); });

TEST(HttpGet, AnUnknownNameOrAClosedPortFailsWithAReason) {
    Http_Request r;
    r.host = "name.invalid";  // never resolves (RFC 6761)
    r.target = "/";
    // The timeout bounds how long a resolver or connect attempt may hold the test.
    r.timeout = std::chrono::milliseconds(3000);
    Http_Answer a = Http_Get(r);
    EXPECT_FALSE(a.ok);
    EXPECT_FALSE(a.error.empty());
}

}  // namespace
}  // namespace ks
