/*
 * Tests of the application-wide styles: the list of names, applying each style to the QApplication
 * palette, and refusing an unknown name without any change. QTEST_MAIN creates a full
 * QApplication, which the palette is set on. apply() changes global state that later cases
 * inherit, and unknownStyleLeavesTheLook sets Sky first.
 */
#include "stylemanager.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

using navelo::StyleManager;

class TestStyleManager : public QObject
{
    Q_OBJECT

private slots:
    void offersTheFortyStylesSorted()
    {
        const QStringList names = StyleManager::styleNames();
        QCOMPARE(names.size(), 40);
        // Sorting a copy without regard to case and comparing it shows the list is already in that
        // order.
        QStringList sorted = names;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(names, sorted);
        for (const char *n : {"Lavender Classico", "Sky", "Windows", "Windows10 SlateGray",
                              "Metropolis UI Black", "Smokey Quartz Kamri"})
            QVERIFY2(names.contains(QString::fromLatin1(n)), n);
    }

    void eachStyleLooksLikeItsName()
    {
        for (const QString &name : StyleManager::styleNames()) {
            QVERIFY2(StyleManager::apply(name), qPrintable(name));
            QCOMPARE(StyleManager::current(), name);
            const QPalette p = QApplication::palette();
            // Text must stand out from its background in every style.
            QVERIFY2(qAbs(p.color(QPalette::Window).lightness() -
                          p.color(QPalette::WindowText).lightness()) > 100,
                     qPrintable(name));
            // Carbon and Obsidian are listed by name because they contain none of the three dark
            // words.
            const bool darkName =
                name.contains(QStringLiteral("Dark")) || name.contains(QStringLiteral("Black")) ||
                name.contains(QStringLiteral("Night")) || name == u"Carbon" || name == u"Obsidian";
            if (darkName)
                QVERIFY2(p.color(QPalette::Window).lightness() < 100, qPrintable(name));
        }
        QVERIFY(StyleManager::apply(QStringLiteral("Lavender Classico")));
        const QColor window = QApplication::palette().color(QPalette::Window);
        QVERIFY(window.lightness() > 200);
        // hslHue is in degrees from 0 to 359; 230 to 290 spans blue to violet.
        QVERIFY(window.hslHue() >= 230 && window.hslHue() <= 290); // lavender
    }

    void unknownStyleLeavesTheLook()
    {
        QVERIFY(StyleManager::apply(QStringLiteral("Sky")));
        const QColor before = QApplication::palette().color(QPalette::Window);
        // The refusal must leave both current() and the palette as Sky set them.
        QVERIFY(!StyleManager::apply(QStringLiteral("Nenhum")));
        QCOMPARE(StyleManager::current(), QStringLiteral("Sky"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), before);
    }
};

QTEST_MAIN(TestStyleManager)
#include "tst_stylemanager.moc"
