// Build tool: draws the program's picture at the desktop's icon sizes, as a
// hicolor theme tree: ScaleIcon PICTURE NAME OUTDIR SIZE...
// writes OUTDIR/SIZExSIZE/apps/NAME.png for every size.
#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

// Enlarging a small pixel picture smoothly blurs it; whole multiples of the
// picture are made by repeating pixels, and only the rest is smoothed.
QImage Scale(const QImage& picture, int size) {
    QImage image = picture;
    const int factor = size / picture.width();
    if (factor > 1)
        image = picture.scaled(picture.width() * factor, picture.height() * factor,
                               Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image.width() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fputs("usage: ScaleIcon PICTURE NAME OUTDIR SIZE...\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull() || picture.width() != picture.height()) {
        std::fprintf(stderr, "ScaleIcon: %s is not a square picture\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "ScaleIcon: bad size %s\n", argv[i]);
            return 2;
        }
        const QString dir =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[3])).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(dir, QString::fromLocal8Bit(argv[2]));
        if (!QDir().mkpath(dir) ||
            !Scale(picture.convertToFormat(QImage::Format_ARGB32), size).save(file, "PNG")) {
            std::fprintf(stderr, "ScaleIcon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
