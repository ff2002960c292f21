#include "support/test_main.h"
#include "services/achievement_badge_images.h"
#include "services/achievements/achievement_catalog.h"

#include <QDir>
#include <QImage>
#include <QTest>

// Every badge has its picture in the asset folder under the name the page looks up, and it
// loads as a square image.
class TestBadgePictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyBadgeHasItsPicture()
    {
        const QDir assets(QDir(qEnvironmentVariable("VELTARO_SOURCE_DIR")).filePath(QStringLiteral("assets")));
        QCOMPARE(AchievementCatalog::all().size(), 51);
        QStringList expected;
        for (const AchievementDef &def : AchievementCatalog::all()) {
            const QString path = AchievementBadgeImages::assetPath(def.nr);
            QVERIFY2(path.startsWith(QStringLiteral("achievements/#")), qPrintable(path));
            QVERIFY2(!path.mid(13).contains(QLatin1Char('/')), qPrintable(path));
            QImage image(assets.filePath(path));
            QVERIFY2(!image.isNull(), qPrintable(path));
            QCOMPARE(image.width(), image.height());
            QVERIFY(image.width() >= 96 && image.width() <= 512);
            expected << QDir(assets.filePath(path)).dirName();
        }
        // Nothing else lies there: a renamed badge leaves no stale picture behind.
        QStringList present = QDir(assets.filePath(QStringLiteral("achievements"))).entryList(QDir::Files);
        expected.sort();
        present.sort();
        QCOMPARE(present, expected);
        QCOMPARE(AchievementBadgeImages::fileName(7), QStringLiteral("#07 Unfehlbar.png"));
        QCOMPARE(AchievementBadgeImages::fileName(23), QString::fromUtf16(u"#23 C:\\> Ich weiß, was ich tue.png"));
        QVERIFY(AchievementBadgeImages::fileName(52).isEmpty());
    }
};

VELTARO_TEST_GUILESS_MAIN(TestBadgePictures)
#include "tst_badge_pictures.moc"
