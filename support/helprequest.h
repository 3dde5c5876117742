// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A request that the program sends to its help window, which runs in a process of its
// own (kestrun-help): one line of text on that process's standard input.
//   contents       the table of contents
//   topic          the default topic
//   context <n>    the topic of a context number
//   quit           the program is ending
struct HelpRequest {
    enum class Kind { Contents, DefaultTopic, Context, Quit };
    Kind kind = Kind::Contents;
    int context = 0;

    friend bool operator==(const HelpRequest &, const HelpRequest &) = default;
};

// The request's line, with its line feed.
QByteArray helpRequestLine(const HelpRequest &request);
// The request of a line (without its line feed; a carriage return before it is
// allowed); nullopt for anything else.
std::optional<HelpRequest> parseHelpRequest(QByteArrayView line);
