/*
 * Parses HTTP messages from text that may hold part of one, exactly one or several, and builds
 * requests and replies as text. Parse fills the message and returns what it did not use, so a
 * caller can pass the rest in again, alone or with more text added. Content-Length decides where a
 * body ends, which is why the tests vary it most. The last test checks the nesting limit of the
 * XML reader.
 */
#include "responders/server/http_message.h"

#include <gmock/gmock.h>

#include "responders/server/xml_element.h"

namespace {

// The length of 3 matches abc exactly, and the tests count on it: with a larger one the message
// would never be complete, with a smaller one part of the body would be returned as the rest.
const QString kStatusFirst =
    u"HTTP/1.1 200 OK\r\nRequest-URL: /x\r\nDevice-Address: d1\r\nRequest-ID: 7\r\n"
    u"Content-Length: 3\r\n\r\nabc"_qs;

}  // namespace

TEST(HttpMessage, ParsesAStatusLineFollowedByTheRequestLine) {
    HttpMessage message;
    EXPECT_EQ(message.Parse(kStatusFirst), QString());
    // After a status line the second line serves as the command, and the URL is its second word,
    // just as in a POST line.
    EXPECT_EQ(message.Command(), u"Request-URL: /x");
    EXPECT_EQ(message.Url(), u"/x");
    EXPECT_EQ(message.Header(u"Request-ID"_qs), u"7");
    EXPECT_EQ(message.Header(u"request-id"_qs), QString());  // names match case by case
    EXPECT_EQ(message.Body(), u"abc");

    // The same object is parsed into again. Content-Length stands before the line without a colon,
    // so it is still read, while X after it is not.
    EXPECT_EQ(message.Parse(u"POST /x HTTP/1.1\r\nA: b:c\r\nEmpty:\r\nContent-Length: 2\r\nnot a header\r\nX: y"
                            u"\r\n\r\nhi"_qs),
              QString());
    EXPECT_EQ(message.Command(), u"POST /x HTTP/1.1");
    EXPECT_EQ(message.Url(), u"/x");
    EXPECT_EQ(message.Header(u"A"_qs), u"b:c");
    EXPECT_EQ(message.Header(u"Empty"_qs), QString());
    EXPECT_EQ(message.Header(u"X"_qs), QString());  // reading stops at the line without a colon
}

TEST(HttpMessage, KeepsWhatIsNotCompleteAndReturnsWhatFollows) {
    const QString two = kStatusFirst + kStatusFirst;
    HttpMessage message;
    const QString rest = message.Parse(two);
    EXPECT_EQ(rest, kStatusFirst);
    EXPECT_EQ(message.Parse(rest), QString());
    EXPECT_EQ(message.Body(), u"abc");

    // Cuts run from no text at all to a body one character short. Each time the text comes back
    // unchanged and the message ends up empty, even at the first cut, when it still held abc from
    // the parse above.
    for (qsizetype cut = 0; cut < kStatusFirst.size(); ++cut) {
        const QString part = kStatusFirst.left(cut);
        EXPECT_EQ(message.Parse(part), part) << cut;
        EXPECT_TRUE(message.IsEmpty()) << cut;
    }
}

TEST(HttpMessage, AnExplicitZeroLengthKeepsTheMessagesAfterIt) {
    const QString empty = u"POST /a HTTP/1.1\r\nContent-Length: 0\r\n\r\n"_qs;
    HttpMessage message;
    EXPECT_EQ(message.Parse(empty + kStatusFirst), kStatusFirst);
    EXPECT_EQ(message.Command(), u"POST /a HTTP/1.1");
    EXPECT_EQ(message.Body(), QString());
    // Without a length the rest goes, and so does a header block of one line.
    EXPECT_EQ(message.Parse(u"POST /a HTTP/1.1\r\nHost: h\r\n\r\n"_qs + kStatusFirst), QString());
    // The blank line that ends the headers is there, so this does not count as incomplete: the
    // text is used up instead of being handed back.
    EXPECT_EQ(message.Parse(u"\r\nPOST /a HTTP/1.1\r\n\r\nrest"_qs), QString());
    EXPECT_TRUE(message.IsEmpty());
}

TEST(HttpMessage, BuildsRequestsAndReplies) {
    // Whole strings are compared, so the order of the headers counts too; the length 7 is that of
    // <data/>.
    EXPECT_EQ(HttpMessage::Post(u"/Services/ConnectServiceHandler"_qs, u"<data/>"_qs, u"127.0.0.1"_qs).ToString(),
              u"POST /Services/ConnectServiceHandler HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 7\r\n\r\n<data/>");
    EXPECT_EQ(HttpMessage::Post(u"/p"_qs, {}, u"h"_qs).Header(u"Content-Length"_qs), u"0");
    // An empty reply still states a length of 0, without which Parse would swallow whatever
    // follows it.
    HttpMessage reply = HttpMessage::Response({});
    reply.Add(u"Request-ID"_qs, u"9"_qs);
    EXPECT_EQ(reply.ToString(), u"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nRequest-ID: 9\r\n\r\n");
    EXPECT_EQ(HttpMessage::Get(u"/g"_qs, u"h"_qs).Url(), u"GET /g");
}

TEST(XmlElement, NestingDeeperThanAnyDocumentIsRefused) {
    // A depth of 2 gives <a><a></a></a>, so the outermost element counts as the first level.
    const auto nested = [](int depth) { return u"<a>"_qs.repeated(depth) + u"</a>"_qs.repeated(depth); };
    EXPECT_TRUE(XmlElement::Parse(nested(XmlElement::kDeepestNesting)));
    EXPECT_FALSE(XmlElement::Parse(nested(XmlElement::kDeepestNesting + 1)));
    // Deep enough to overflow the stack in freeing the tree, once it was read whole.
    EXPECT_FALSE(XmlElement::Parse(nested(300'000)));
}
