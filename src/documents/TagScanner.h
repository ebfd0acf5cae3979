// The colouring rules of HTML source and of CGI/Perl scripts, kept apart from any text control: a
// scanner reads the text once and returns the ranges to colour; the caller applies them. Positions
// count characters of the text handed in, from 0.
#pragma once

#include <QStringView>

#include <vector>

enum class TagRunKind : unsigned char {
    Tag,             // an ordinary tag, or what is left of it around a quoted value
    TableTag,        // a table tag (TABLE, TD, TH, TR and their end tags, THEAD by its prefix)
    Quote,           // a value in double quotes inside a tag (a DOCTYPE's quoted names too), both quotes included
    Comment,         // "<!--" through its "-->" or "--!>"
    ScriptDirective, // a "#!" line of a script, its line end included
    ScriptComment,   // a "#" comment of a script, its line end included
};

struct TagRun {
    qsizetype start = 0;
    qsizetype length = 0;
    TagRunKind kind = TagRunKind::Tag;
    qsizetype end() const { return start + length; }
    friend bool operator==(const TagRun&, const TagRun&) = default;
};

struct TagScanOptions {
    bool colorTableTags = true;
    bool colorQuotes = true;
    bool colorComments = true;
};

// Scans HTML in slices so that a caller can yield between them. Runs come out sorted, without
// overlaps, and neighbours of one kind are joined. A tag ends where browsers end it (TagTokens.h),
// so a ">" inside a quoted value is the value's and a quote inside an unquoted value is a letter. A
// tag or quoted value still open at the end of the text ends the scan; the ranges found before it
// stand.
class HtmlTagScanner {
public:
    HtmlTagScanner(QStringView text, TagScanOptions options);

    // Scans on until roughly `budget` characters more have been passed or the scan has ended.
    void scan(qsizetype budget, std::vector<TagRun>& runs);
    bool done() const { return m_done; }
    // How far the scan has come, for progress.
    qsizetype position() const { return m_pos; }

private:
    // The ">" that ends the comment whose "<!--" stands at `lt`, as browsers end it (TagTokens.h), or -1.
    qsizetype commentEnd(qsizetype lt);
    bool isTableTag(qsizetype lt) const;
    // Colours one tag starting at the "<" at `lt`; returns where the scan goes on, or -1 at the end.
    qsizetype walkTag(qsizetype lt, std::vector<TagRun>& runs);
    // The same for a declaration or a processing instruction ("<!DOCTYPE", "<?xml").
    qsizetype walkMarkup(qsizetype lt, TagRunKind kind, std::vector<TagRun>& runs);

    QStringView m_text;
    TagScanOptions m_options;
    qsizetype m_pos = 0;
    bool m_done = false;
    // No comment that opens at or after this position ends; spares repeated searches for unclosed
    // comments.
    qsizetype m_noCommentEndFrom = -1;
};

// Scans "#" comments of a script in slices; a line end is '\n' or the toolkit's block separator.
class ScriptCommentScanner {
public:
    explicit ScriptCommentScanner(QStringView text);

    void scan(qsizetype budget, std::vector<TagRun>& runs);
    bool done() const { return m_done; }
    qsizetype position() const { return m_pos; }

private:
    qsizetype findLineEnd(qsizetype from);

    QStringView m_text;
    qsizetype m_pos = 0;
    bool m_done = false;
    qsizetype m_noLineEndFrom = -1;
};

// Whole-text conveniences.
std::vector<TagRun> ScanHtmlTags(QStringView text, TagScanOptions options);
std::vector<TagRun> ScanScriptComments(QStringView text);

// Appends a run, joining it to the last one when they touch and are of one kind. Empty runs are dropped.
void AppendTagRun(std::vector<TagRun>& runs, qsizetype start, qsizetype length, TagRunKind kind);
