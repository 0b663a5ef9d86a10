/*
 * Loads each listed resource path as a QImage and fails when the picture does not decode or its
 * pixel size differs from the table's.
 */
#include <QImage>
#include <QtTest>

// The pictures the window takes from the resources, at the sizes it lays out.
class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void picturesLoad_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon") << ":/vellix.png" << QSize(32, 32);
        QTest::newRow("about") << ":/about.png" << QSize(116, 52);
    }
    void picturesLoad() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        // A null image reports 0x0, so checking it first names the path instead of showing a bare
        // size mismatch.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
    }
};

int RunResourcesTests(int argc, char** argv) {
    ResourcesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Resources.moc"
