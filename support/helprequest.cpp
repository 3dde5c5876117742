// SPDX-License-Identifier: MIT
#include "support/helprequest.h"

#include <charconv>

QByteArray helpRequestLine(const HelpRequest &request)
{
    // Each line reads back through parseHelpRequest as the same request; a context of -5 gives
    // "context -5", and from_chars takes the minus sign.
    switch (request.kind) {
    case HelpRequest::Kind::Contents:
        return QByteArrayLiteral("contents\n");
    case HelpRequest::Kind::DefaultTopic:
        return QByteArrayLiteral("topic\n");
    case HelpRequest::Kind::Context:
        return "context " + QByteArray::number(request.context) + '\n';
    case HelpRequest::Kind::Quit:
        break;
    }
    // Quit is written after the switch, which also gives any value outside the enum the quit line.
    return QByteArrayLiteral("quit\n");
}

std::optional<HelpRequest> parseHelpRequest(QByteArrayView line)
{
    // Only one carriage return is dropped.
    if (line.endsWith('\r'))
        line.chop(1);
    if (line == "contents")
        return HelpRequest{HelpRequest::Kind::Contents};
    if (line == "topic")
        return HelpRequest{HelpRequest::Kind::DefaultTopic};
    if (line == "quit")
        return HelpRequest{HelpRequest::Kind::Quit};
    if (line.startsWith("context ")) {
        const QByteArrayView digits = line.sliced(8);
        int context = 0;
        const char *end = digits.data() + digits.size();
        // One space only; from_chars takes no leading blank or plus sign, at == end rejects
        // "context 12x", and a number beyond int fails with an out-of-range error.
        const auto [at, error] = std::from_chars(digits.data(), end, context);
        if (error == std::errc() && at == end && !digits.isEmpty())
            return HelpRequest{HelpRequest::Kind::Context, context};
    }
    return std::nullopt;
}
