/*
 * Checks the contrast calculation itself first, then uses it to judge the colours of the light and
 * dark themes. The table slot pairs text colours with the backgrounds they appear on, and its
 * partner measures one pair per row. Colours that come from data are not judged as they are: they
 * pass through Contrast::readableOn first, and the result is measured. A changed theme colour can
 * therefore fail here without any change to the calculation.
 */
#include "support/test_main.h"
#include "models/beruf_tag.h"
#include "providers/theme_data.h"
#include "services/achievements/achievement_catalog.h"
#include "utils/contrast.h"

#include <QTest>

// Text stays readable in both themes: 4.5:1 for text, 3:1 for disabled text.
class TestContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratioMatchesTheGuidelineFormula()
    {
        // Luminance runs from 0 to 1 and the formula adds 0.05 to both sides: 1.05 / 0.05 = 21.
        // Scaling and rounding keep small floating point errors out of the comparison.
        QCOMPARE(qRound(Contrast::ratio(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(Contrast::ratio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // #767676 is the lightest grey that reads on white.
        QVERIFY(Contrast::ratio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
        // One step lighter gives about 4.48, so this pair of checks pins the limit from both
        // sides.
        QVERIFY(Contrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
        // A translucent colour counts as drawn over the background.
        QCOMPARE(Contrast::ratio(QColor(0, 0, 0, 0), Qt::white), 1.0);
    }

    // Each theme adds 5 * 4 rows for the surfaces and 4 single pairs, 48 rows in all. A new
    // surface in the inner list is checked with all four text colours.
    void themeTextPairs_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        for (bool dark : {false, true}) {
            const ThemeData t = dark ? ThemeData::darkTheme() : ThemeData::lightTheme();
            const QByteArray theme = dark ? "dark " : "light ";
            auto row = [&](const QByteArray &name, const QColor &fg, const QColor &bg, double min) {
                // The theme name in front keeps the tags distinct, as both themes use the same row
                // names.
                const QByteArray tag = theme + name;
                QTest::newRow(tag.constData()) << fg << bg << min;
            };
            for (const auto &[name, bg] : {std::pair{"background", t.background}, std::pair{"card", t.card},
                                           std::pair{"tile", t.surfaceVariant}, std::pair{"sheet", t.dialogBackground},
                                           std::pair{"container", t.surfaceContainer}}) {
                const QByteArray on = QByteArray(" on ") + name;
                row(QByteArray("text") + on, t.onSurface, bg, Contrast::kText);
                row(QByteArray("muted text") + on, t.mutedText, bg, Contrast::kText);
                row(QByteArray("error") + on, t.error, bg, Contrast::kText);
                row(QByteArray("primary text") + on, t.primaryText, bg, Contrast::kText);
            }
            row("app bar title", t.appBarForeground, t.appBarBackground, Contrast::kText);
            row("button label", t.buttonForeground, t.buttonBackground, Contrast::kText);
            row("disabled button label", t.buttonForegroundDisabled, t.buttonBackgroundDisabled, Contrast::kDisabled);
            row("field hint", t.textFieldHint, t.background, Contrast::kText);
        }
    }
    void themeTextPairs()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        const double r = Contrast::ratio(text, background);
        // The text colour is printed with its alpha, because a translucent colour is blended
        // before it is measured.
        QVERIFY2(r >= minimum, qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(QColor::HexArgb), background.name()).arg(r)));
    }

    // Data colours (profession tags, rarities) are adjusted to read on the chips of both themes.
    void dataColoursAreMadeReadable()
    {
        QList<QColor> colours;
        for (BerufTag tag : {BerufTag::alle, BerufTag::teil1, BerufTag::fisi, BerufTag::ae, BerufTag::fidp})
            colours << BerufTagX::chipColor(tag);
        for (AchievementRarity r : {AchievementRarity::normal, AchievementRarity::rare, AchievementRarity::epic,
                                    AchievementRarity::legendary, AchievementRarity::secret})
            colours << AchievementRarityX::color(r);
        for (const ThemeData &t : {ThemeData::lightTheme(), ThemeData::darkTheme()}) {
            for (const QColor &c : colours) {
                QColor chip = t.surfaceVariant;
                // The chip is the tile surface with 14 % of the data colour mixed in, worked out
                // per channel: surface 1.0 and colour 0.0 give 0.86. The background thus shifts
                // with each colour, so the contrast has to be measured against this mix and not
                // against the bare surface.
                chip = QColor::fromRgbF(chip.redF() * 0.86 + c.redF() * 0.14, chip.greenF() * 0.86 + c.greenF() * 0.14,
                                        chip.blueF() * 0.86 + c.blueF() * 0.14);
                const QColor shown = Contrast::readableOn(c, chip);
                // The hue check below skips colours with little saturation, since a grey has no
                // meaningful hue. Hue runs from 0 to 1, so 0.03 allows a shift of about 11
                // degrees.
                QVERIFY2(Contrast::ratio(shown, chip) >= Contrast::kText, qPrintable(c.name() + u" on " + chip.name()));
                // Still recognisably the same hue.
                if (c.hslSaturationF() > 0.2)
                    QVERIFY2(qAbs(shown.hslHueF() - c.hslHueF()) < 0.03, qPrintable(c.name() + u" became " + shown.name()));
            }
        }
        // A colour that already reads stays as it is.
        QCOMPARE(Contrast::readableOn(Qt::black, Qt::white), QColor(Qt::black));
    }
};

VELTARO_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
