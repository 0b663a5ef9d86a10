#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

// The font dialog with the effects group: face, style, size, underline,
// strike-out and text colour. The colour list starts at black every time,
// since a font record carries no colour.
class CFontDialog : public QDialog {
    Q_OBJECT
public:
    CFontDialog(const QFont& initialFont, QWidget* parent);

    QFont GetCurrentFont() const;
    QColor GetColor() const;

    // The sixteen colours of the effects group, black first.
    static const QList<QColor>& Colors();

private:
    QFontDialog* m_pFontChooser;
    QComboBox* m_pColorBox;
};
