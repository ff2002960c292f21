/*
 * Pins which tag sets are visible for which exam part, and the order, label and colour of the
 * chips made from the tags.
 */
#include "support/test_main.h"
#include "models/beruf_tag.h"

#include <QTest>

using Tags = QList<BerufTag>;

class TestBerufTag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void visibility_data()
    {
        QTest::addColumn<Tags>("tags");
        QTest::addColumn<ExamPrepId>("part");
        QTest::addColumn<bool>("visible");
        QTest::newRow("empty set always shown") << Tags{} << ExamPrepId::teil2Ae << true;
        QTest::newRow("fisi only, part 1") << Tags{BerufTag::fisi} << ExamPrepId::teil1 << false;
        QTest::newRow("fisi only, AE") << Tags{BerufTag::fisi} << ExamPrepId::teil2Ae << false;
        QTest::newRow("fisi only, FiDP") << Tags{BerufTag::fisi} << ExamPrepId::teil2Fidp << false;
        QTest::newRow("fisi only, FiSi") << Tags{BerufTag::fisi} << ExamPrepId::teil2Fisi << true;
        QTest::newRow("teil1 fits every part") << Tags{BerufTag::teil1} << ExamPrepId::teil2Fidp << true;
        QTest::newRow("alle fits every part") << Tags{BerufTag::alle} << ExamPrepId::teil2Fisi << true;
        // One fitting tag is enough: {ae, fidp} is shown for teil2Fidp because of fidp, yet hidden
        // for teil1 in the next row, where neither tag fits.
        QTest::newRow("ae or fidp, FiDP") << Tags{BerufTag::ae, BerufTag::fidp} << ExamPrepId::teil2Fidp << true;
        QTest::newRow("ae or fidp, part 1") << Tags{BerufTag::ae, BerufTag::fidp} << ExamPrepId::teil1 << false;
    }
    void visibility()
    {
        QFETCH(Tags, tags);
        QFETCH(ExamPrepId, part);
        QFETCH(bool, visible);
        QCOMPARE(berufTagsVisible(tags, part), visible);
    }

    void chipsInEnumerationOrder()
    {
        // The input order fidp, ae, alle must not show through in the result. The expected list
        // stands in its own parentheses because the preprocessor would otherwise split the
        // QCOMPARE arguments at the commas inside the braces.
        QCOMPARE(BerufTagX::inChipOrder({BerufTag::fidp, BerufTag::ae, BerufTag::alle}),
                 (Tags{BerufTag::alle, BerufTag::ae, BerufTag::fidp}));
        QCOMPARE(BerufTagX::chipLabel(BerufTag::teil1), QStringLiteral("Teil 1"));
        QCOMPARE(BerufTagX::chipColor(BerufTag::fidp), QColor(0xEF, 0x6C, 0x00));
    }
};

VELTARO_TEST_GUILESS_MAIN(TestBerufTag)
#include "tst_beruf_tag.moc"
