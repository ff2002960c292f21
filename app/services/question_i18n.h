#pragma once

#include "models/question.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// English and Spanish texts of the catalogue questions, read from the overlay files
// fragen_en.json and fragen_es.json of the asset folder and applied question by question.
// German is the catalogue's own language and the fallback.
class QuestionI18n {
public:
    // One question's texts in one language.
    struct TextOverlay {
        QString frage;
        QStringList antworten;
        std::optional<QString> loesung;
    };

    // Loads every overlay language not tried yet. A file that fails to load counts as tried
    // (an empty overlay) and is not read again in this process.
    static QCoro::Task<void> ensureLoaded();

    // The question in that language: a new question with the overlay's texts, or the same
    // object when no overlay applies (German, a language without overlay, no entry, an empty
    // question text, or a different number of answers).
    static QuestionPtr localize(const QuestionPtr &question, const QString &languageCode);

    // Test hook: forgets every loaded language.
    static void resetForTests();

private:
    static void loadLanguage(const QString &code);
    static QHash<QString, QHash<QString, TextOverlay>> &byLang();
};
