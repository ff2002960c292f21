/*
 * Pins down the catalogue of abbreviations, its topics, counts and repeated entries, and the way a
 * query is matched against entries and topic texts. Searches go through one helper that flattens
 * the found topics into "topic/abbreviation" strings, so one list comparison covers which entries
 * are found, under which topic and in what order. The fixed numbers are meant to change along with
 * the catalogue. No window is needed, so the tests run without a GUI application.
 */
#include "support/test_main.h"
#include "modules/tools/models/it_abbreviations.h"

#include <QSet>
#include <QTest>

namespace {

QStringList hits(const QString &query, const QString &language = QStringLiteral("de"))
{
    // The search gets titles and subtitles through these two functions, which is how the language
    // reaches it. A found topic holds only its matching entries, unless the topic itself matched.
    const auto topics = ItAbbreviationsCatalog::search(
        query, [&](const ItAbbreviationTopic &t) { return ItAbbreviationTopicL10n::localizedTitle(t, language); },
        [&](const ItAbbreviationTopic &t) { return ItAbbreviationTopicL10n::localizedSubtitle(t, language); });
    QStringList out;
    for (const ItAbbreviationTopic &t : topics) {
        for (const ItAbbreviation &e : t.entries)
            out.append(t.id + u'/' + e.abbreviation);
    }
    return out;
}

} // namespace

// The catalogue's shape and its search.
class TestItAbbreviations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogueHasNineTopicsAndEveryEntryALongForm()
    {
        const auto &topics = ItAbbreviationsCatalog::topics();
        QStringList ids;
        QList<int> counts;
        QHash<QString, QString> longForms;
        for (const ItAbbreviationTopic &t : topics) {
            ids.append(t.id);
            counts.append(int(t.entries.size()));
            for (const ItAbbreviation &e : t.entries) {
                // The expansion is trimmed first, so one made of blanks counts as missing; the
                // abbreviation is printed to find the entry.
                QVERIFY2(!e.expansion.trimmed().isEmpty(), qPrintable(e.abbreviation));
                // An entry in two topics has the same texts in both.
                if (longForms.contains(e.abbreviation))
                    QCOMPARE(longForms.value(e.abbreviation), e.expansion);
                // Stored after the comparison above, so an entry is checked against its earlier
                // occurrence and not against itself.
                longForms.insert(e.abbreviation, e.expansion);
            }
        }
        QCOMPARE(ids, (QStringList{"netzwerk", "sicherheit", "hardware", "software", "datenbanken", "cloud",
                                   "betriebssysteme", "projekt", "beruf"}));
        QCOMPARE(counts, (QList<int>{56, 43, 30, 39, 24, 23, 23, 20, 13}));
        // 271 is the sum of the nine counts above. The 262 distinct abbreviations below leave 9
        // repeated listings, so a new entry changes its topic's count and the total, but the
        // distinct number only if it is new everywhere.
        QCOMPARE(ItAbbreviationsCatalog::totalCount(), 271);
        QCOMPARE(longForms.size(), 262);
        // Notes are counted per listing, so an entry with a note that stands in two topics would
        // count twice.
        int notes = 0;
        for (const ItAbbreviationTopic &t : topics) {
            for (const ItAbbreviation &e : t.entries)
                notes += e.note.isEmpty() ? 0 : 1;
        }
        QCOMPARE(notes, 7);
    }

    void searchFindsAbbreviationsLongFormsNotesAndTopics_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("long form and two topics")
            << "ssh" << "de" << QStringList{"netzwerk/SFTP", "netzwerk/SSH", "betriebssysteme/SSH"};
        // GDPR does not contain the query itself and is found through its other texts. Results
        // keep the catalogue's order, so it comes before the exact match DSGVO.
        QTest::newRow("note") << "dsgvo" << "de" << QStringList{"sicherheit/GDPR", "sicherheit/DSGVO"};
        // Blanks around the query are dropped and case is ignored, in the query as well as in the
        // entries: mDNS is found too.
        QTest::newRow("blanks and case") << "  DnS " << "de"
                                         << QStringList{"netzwerk/DNS", "netzwerk/DNSSEC", "netzwerk/DoH",
                                                        "netzwerk/mDNS", "cloud/DNS"};
        QTest::newRow("no match") << "zzz" << "de" << QStringList{};
    }
    void searchFindsAbbreviationsLongFormsNotesAndTopics()
    {
        QFETCH(QString, query);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        QCOMPARE(hits(query, language), expected);
    }

    void topicWordsKeepTheWholeTopic()
    {
        // A word from the topic's own texts brings all its entries, not just those that contain
        // it. The last pair searches a German word in English, so the German texts stay searchable
        // in other languages.
        for (const auto &[query, language] : {std::pair{"kryptografie", "de"}, std::pair{"cryptography", "en"},
                                              std::pair{"criptografía", "es"}, std::pair{"kryptografie", "en"}}) {
            const QStringList found = hits(QString::fromUtf8(query), QString::fromLatin1(language));
            // 43 is the full size of "sicherheit" in the counts above. A size of 43 starting with
            // that topic means no entry was filtered out.
            QCOMPARE(found.size(), 43);
            QVERIFY(found.first().startsWith(u"sicherheit/"));
        }
        // A query of blanks is no filter at all and gives every listing.
        QCOMPARE(hits(QStringLiteral("   ")).size(), 271);
    }

    void topicTextsByLanguage()
    {
        const ItAbbreviationTopic &beruf = ItAbbreviationsCatalog::topics().last();
        QCOMPARE(ItAbbreviationTopicL10n::localizedTitle(beruf, QStringLiteral("en")), QStringLiteral("Training & careers (DACH)"));
        QCOMPARE(ItAbbreviationTopicL10n::localizedSubtitle(beruf, QStringLiteral("es")),
                 QStringLiteral("Titulaciones y especialidades"));
        // A language without texts of its own falls back to the topic's stored title.
        QCOMPARE(ItAbbreviationTopicL10n::localizedTitle(beruf, QStringLiteral("fr")), beruf.title);
        // The same fallback applies to a topic whose id has no translations, even in a supported
        // language.
        const ItAbbreviationTopic unknown{QStringLiteral("x"), QStringLiteral("Eigen"), QStringLiteral("Unter"), {}};
        QCOMPARE(ItAbbreviationTopicL10n::localizedTitle(unknown, QStringLiteral("en")), QStringLiteral("Eigen"));
        QCOMPARE(ItAbbreviationTopicL10n::localizedSubtitle(unknown, QStringLiteral("es")), QStringLiteral("Unter"));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestItAbbreviations)
#include "tst_it_abbreviations.moc"
