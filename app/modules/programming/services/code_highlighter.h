#pragma once

#include "models/programming_task.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <optional>
#include <utility>

// Syntax colours of the programming code editor: keywords, strings, numbers and literals,
// comments, function and class names, types and built-ins, per answer language, in a light and
// a dark palette. Pseudocode stays plain.
class CodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum class Role { keyword, string, number, comment, title, type, builtIn };

    explicit CodeHighlighter(QTextDocument *document, CodeLanguage language = CodeLanguage::csharp, bool dark = false);

    void setLanguage(CodeLanguage language);
    void setDark(bool dark);
    CodeLanguage language() const { return m_language; }

    static QColor colorOf(Role role, bool dark);

    // Colours only the lines from `first` to `last` (block numbers) and a margin around them;
    // the others stay plain, so the text item draws few runs however long the code. Until it is
    // called every line is coloured. Recolours only the lines that enter or leave the band.
    void showBlocks(int first, int last);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        Role role;
        int group = 0;
    };
    void rebuild();
    QTextCharFormat formatOf(Role role) const;

    bool coloured(int blockNumber) const;
    void rehighlightBlocks(int first, int last);
    void moveBand();

    static constexpr int kBandMargin = 200;
    // The coloured band of block numbers; an empty optional colours all.
    std::optional<std::pair<int, int>> m_band;
    std::optional<std::pair<int, int>> m_wanted;
    CodeLanguage m_language;
    bool m_dark;
    QList<Rule> m_rules;
};
