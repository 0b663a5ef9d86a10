/*
 * Lets the user pick a font and a color in one dialog, by embedding Qt's own font chooser above a
 * color list. The chooser's signals, its Enter and Escape keys and the dialog's buttons all end in
 * the same accept() or reject(). The constructor keeps both the font it was given and the
 * chooser's own rendering of it; comparing with the latter tells a real choice from mere rounding.
 * The color is not part of the font and is read separately.
 */
#include "views/FontDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The order here is the order in the color box, and the first entry is the one preselected. Names
// are only marked for translation here and translated when the box is filled.
const NamedColor kColors[] = {
    {QT_TRANSLATE_NOOP("FontDialog", "黑色"), 0x000000},
    {QT_TRANSLATE_NOOP("FontDialog", "褐红色"), 0x800000},
    {QT_TRANSLATE_NOOP("FontDialog", "绿色"), 0x008000},
    {QT_TRANSLATE_NOOP("FontDialog", "橄榄色"), 0x808000},
    {QT_TRANSLATE_NOOP("FontDialog", "深蓝色"), 0x000080},
    {QT_TRANSLATE_NOOP("FontDialog", "紫色"), 0x800080},
    {QT_TRANSLATE_NOOP("FontDialog", "深青色"), 0x008080},
    {QT_TRANSLATE_NOOP("FontDialog", "灰色"), 0x808080},
    {QT_TRANSLATE_NOOP("FontDialog", "银色"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("FontDialog", "红色"), 0xFF0000},
    {QT_TRANSLATE_NOOP("FontDialog", "酸橙色"), 0x00FF00},
    {QT_TRANSLATE_NOOP("FontDialog", "黄色"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("FontDialog", "蓝色"), 0x0000FF},
    {QT_TRANSLATE_NOOP("FontDialog", "紫红色"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("FontDialog", "水绿色"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("FontDialog", "白色"), 0xFFFFFF},
};

} // namespace

const QList<QColor>& CFontDialog::Colors() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Its indexes match kColors, which the constructor relies on to pair names with
    // colors.
    static const QList<QColor> colors = [] {
        QList<QColor> list;
        // This QColor constructor ignores the alpha byte, so 0x000000 gives opaque black, not a
        // transparent color.
        for (const NamedColor& c : kColors)
            list << QColor(c.rgb);
        return list;
    }();
    return colors;
}

CFontDialog::CFontDialog(const QFont& initialFont, QWidget* parent)
    : QDialog(parent), m_initialFont(initialFont) {
    setWindowTitle(QCoreApplication::translate("FontDialog", "字体"));

    // The standard chooser, embedded without its own buttons.
    m_pFontChooser = new QFontDialog(this);
    m_pFontChooser->setObjectName(QStringLiteral("fontChooser"));
    // A QFontDialog is a window of its own by default; as a plain widget it can sit in this
    // dialog's layout.
    m_pFontChooser->setWindowFlags(Qt::Widget);
    m_pFontChooser->setSizeGripEnabled(false);
    // A native dialog could not be embedded, nor would it have the child widgets searched below.
    m_pFontChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // The chooser works in points; the editor's first font is in pixels.
    QFont shown = initialFont;
    // pointSizeF() is -1 for a font sized in pixels. At 96 dpi, 16 pixels become 16 * 72 / 96 = 12
    // points.
    if (shown.pointSizeF() <= 0)
        shown.setPointSizeF(shown.pixelSize() * 72.0 / logicalDpiY());
    m_pFontChooser->setCurrentFont(shown);
    m_pFontChooser->installEventFilter(this);
    // Its lists end the chooser on Enter themselves: whatever ends the
    // chooser ends the whole dialog the same way, so no empty dialog stays.
    connect(m_pFontChooser, &QDialog::accepted, this, &QDialog::accept);
    connect(m_pFontChooser, &QDialog::rejected, this, &QDialog::reject);
    // Read back after setCurrentFont, so that it holds what the chooser made of the font, any
    // rounding included.
    m_initialChoice = m_pFontChooser->currentFont();
    // The chooser's sample is Latin only; the editor shows Chinese mostly.
    for (auto* edit : m_pFontChooser->findChildren<QLineEdit*>()) {
        // The sample field is found by its text; if no field has this text, the sample stays as Qt
        // made it.
        if (edit->text() == QLatin1String("AaBbYyZz")) {
            edit->setObjectName(QStringLiteral("fontSample"));
            edit->setText(QCoreApplication::translate("FontDialog", "AaBbYyZz 中文字体示例"));
        }
    }

    m_pColorBox = new QComboBox(this);
    m_pColorBox->setObjectName(QStringLiteral("color"));
    // Each item carries its color as data, which GetColor() reads back, so the translated name
    // plays no part in the result.
    for (int i = 0; i < Colors().size(); ++i) {
        QPixmap swatch(16, 12);
        swatch.fill(Colors().at(i));
        m_pColorBox->addItem(QIcon(swatch),
                             QCoreApplication::translate("FontDialog", kColors[i].name),
                             Colors().at(i));
    }
    m_pColorBox->setCurrentIndex(0);

    auto* colorRow = new QFormLayout;
    colorRow->addRow(QCoreApplication::translate("FontDialog", "颜色(&C):"), m_pColorBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("FontDialog", "确定"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("FontDialog", "取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pFontChooser);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

// Takes family and style from the chooser but restores the original size if the whole point size
// is still the one it opened with. Opened at 10.5 points, a change of family alone returns 10.5;
// choosing 20 returns 20.
QFont CFontDialog::GetCurrentFont() const {
    QFont font = m_pFontChooser->currentFont();
    // The chooser knows whole point sizes only: a size it rounded on opening
    // (10.5 points, or one in pixels) stays as it was unless the user chose
    // another size.
    if (font.pointSize() == m_initialChoice.pointSize()) {
        // pixelSize() is -1 for a font sized in points, so the size goes back in the unit it came
        // in.
        if (m_initialFont.pixelSize() > 0)
            font.setPixelSize(m_initialFont.pixelSize());
        else
            font.setPointSizeF(m_initialFont.pointSizeF());
    }
    return font;
}

bool CFontDialog::IsFontChanged() const {
    // Compared with the chooser's own first font, not with m_initialFont, whose size may differ by
    // rounding although the user touched nothing. The color is not considered.
    return !(m_pFontChooser->currentFont() == m_initialChoice);
}

bool CFontDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pFontChooser && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the numeric keypad arrives with KeypadModifier. Keys pressed with any other
        // modifier go on to the chooser.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                accept();
                // Consuming the key keeps the chooser from handling it as well and ending itself a
                // second time.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QColor CFontDialog::GetColor() const {
    return m_pColorBox->currentData().value<QColor>();
}
