#pragma once

#include "models/programming_task.h"

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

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

    CodeLanguage m_language;
    bool m_dark;
    QList<Rule> m_rules;
};
