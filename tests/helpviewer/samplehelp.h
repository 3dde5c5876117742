// SPDX-License-Identifier: MIT
#pragma once
// The sources of the sample help file the help tests compile and read.

// A small help project: a default topic that is not the first contents entry, a topic in
// a subfolder with relative links and an image, a heading without a topic, and two
// context numbers.
inline constexpr char kProject[] =
    "[OPTIONS]\n"
    "Compatibility=1.1 or later\n"
    "Compiled file=sample.chm\n"
    "Contents file=toc.hhc\n"
    "Default topic=third.html\n"
    "Display compile progress=No\n"
    "Title=Sample Help\n"
    "\n"
    "[FILES]\n"
    "start.html\n"
    "guide/second.html\n"
    "third.html\n"
    "pic.png\n"
    "\n"
    "[ALIAS]\n"
    "IDH_SECOND=guide/second.html\n"
    "IDH_THIRD=third.html\n"
    "\n"
    "[MAP]\n"
    "#define IDH_SECOND 7\n"
    "#define IDH_THIRD 42\n";

// The same files without a default topic.
inline constexpr char kProjectWithoutDefault[] =
    "[OPTIONS]\n"
    "Compiled file=nodefault.chm\n"
    "Contents file=toc.hhc\n"
    "Title=Sample Help\n"
    "\n"
    "[FILES]\n"
    "start.html\n"
    "guide/second.html\n"
    "third.html\n"
    "pic.png\n";

inline constexpr char kContents[] =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
    "<HTML><BODY>\n"
    "<OBJECT type=\"text/site properties\"><param name=\"ImageType\" value=\"Folder\"></OBJECT>\n"
    "<UL>\n"
    "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Start\"><param name=\"Local\" value=\"start.html\"></OBJECT>\n"
    "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Guide\"></OBJECT>\n"
    "<UL>\n"
    "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Second page\"><param name=\"Local\" value=\"guide/second.html\"></OBJECT>\n"
    "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Third &amp; last\"><param name=\"Local\" value=\"third.html\"></OBJECT>\n"
    "</UL>\n"
    "</UL>\n"
    "</BODY></HTML>\n";

inline constexpr char kStart[] =
    "<html><head><title>Start</title></head><body>\n"
    "<h1>Start topic</h1>\n"
    "<p><a href=\"guide/second.html\">Go to the second page</a></p>\n"
    "<p><a href=\"http://www.kestrun.example/\">Visit the web page</a></p>\n"
    "<p><a href=\"ms-its:sample.chm::/third.html\">Open the third page</a></p>\n"
    "<p><a href=\"#end\">Jump to the end</a></p>\n"
    "<p><a name=\"end\">The end</a></p>\n"
    "</body></html>\n";

inline constexpr char kSecond[] =
    "<html><head><title>Second</title></head><body>\n"
    "<h1>Second topic</h1>\n"
    "<p><img src=\"../pic.png\" width=\"8\" height=\"8\"></p>\n"
    "<p><a href=\"../start.html\">Back to the start</a></p>\n"
    "</body></html>\n";

inline constexpr char kThird[] =
    "<html><head><title>Third</title></head><body>\n"
    "<h1>Third topic</h1>\n"
    "</body></html>\n";
