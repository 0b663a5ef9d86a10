/*
 * Turns the editor's current text into a page on a simulated phone screen and keeps it in step
 * with the book, the caret and the controls. The controls run through OnScreenChosen and SetView
 * into Update, while changes of text go through OnTextChanged and the typing timer to the same
 * place. Update rebuilds the line-break table, the reader's text, the glyphs and the layout in one
 * pass. m_bStale marks a layout older than the text; until Update clears it, caret moves are only
 * remembered.
 */
#include "views/PhonePreview.h"

#include "Book.h"
#include "BookState.h"
#include "ChapterEditor.h"
#include "PackageTexts.h"
#include "PhonePreset.h"
#include "views/PhonePageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString SizeText(QSize size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}
} // namespace

CPhonePreview::CPhonePreview(const Book& book, const CBookState& state, QWidget* parent)
    : QWidget(parent), m_book(book), m_state(state) {
    setObjectName(QStringLiteral("phonePreview"));
    m_pScreenBox = new QComboBox(this);
    m_pScreenBox->setObjectName(QStringLiteral("phoneScreen"));
    for (QSize size : PhoneScreen::CommonSizes())
        m_pScreenBox->addItem(SizeText(size), size);
    // The last entry carries no data. OnScreenChosen knows the custom size by that, and
    // ShowControls finds the entry by its last place, so nothing may be added after it.
    m_pScreenBox->addItem(QCoreApplication::translate("PhonePreview", "自定义"));
    m_pWidthBox = new QSpinBox(this);
    m_pHeightBox = new QSpinBox(this);
    for (QSpinBox* box : {m_pWidthBox, m_pHeightBox}) {
        box->setRange(PhoneScreen::kMinSide, PhoneScreen::kMaxSide);
        // valueChanged then waits until the number is finished; typing 240 does not lay the
        // chapter out for each digit.
        box->setKeyboardTracking(false);
    }
    m_pWidthBox->setObjectName(QStringLiteral("phoneWidth"));
    m_pHeightBox->setObjectName(QStringLiteral("phoneHeight"));
    m_pSizeBox = new QComboBox(this);
    m_pSizeBox->setObjectName(QStringLiteral("phoneTextSize"));
    for (int size = 0; size < PhoneFont::kSizeCount; ++size)
        m_pSizeBox->addItem(
            QCoreApplication::translate("PhonePreview", "%1字").arg(PhoneFont::SizeName(size)));
    m_pNightBox = new QCheckBox(QCoreApplication::translate("PhonePreview", "夜间"), this);
    m_pNightBox->setObjectName(QStringLiteral("phoneNight"));
    m_pPage = new CPhonePageView(this);
    m_pPageLabel = new QLabel(this);
    m_pPageLabel->setObjectName(QStringLiteral("phonePageLabel"));
    m_pPageLabel->setAlignment(Qt::AlignCenter);

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_pScreenBox);
    controls->addWidget(m_pWidthBox);
    controls->addWidget(new QLabel(QStringLiteral("×"), this));
    controls->addWidget(m_pHeightBox);
    controls->addWidget(m_pSizeBox);
    controls->addWidget(m_pNightBox);
    controls->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(m_pPage, 1);
    layout->addWidget(m_pPageLabel);
    // Filled in before the signals are connected, so the starting values do not count as a choice
    // of the user.
    ShowControls();

    // activated comes only from the user, not from setCurrentIndex. That is why ShowControls
    // blocks the signals of the spin boxes and the check box but not of the two combo boxes.
    connect(m_pScreenBox, &QComboBox::activated, this, &CPhonePreview::OnScreenChosen);
    connect(m_pWidthBox, &QSpinBox::valueChanged, this, &CPhonePreview::OnScreenChosen);
    connect(m_pHeightBox, &QSpinBox::valueChanged, this, &CPhonePreview::OnScreenChosen);
    connect(m_pSizeBox, &QComboBox::activated, this, &CPhonePreview::OnScreenChosen);
    connect(m_pNightBox, &QCheckBox::toggled, this, &CPhonePreview::OnScreenChosen);
    connect(m_pPage, &CPhonePageView::pageChanged, this, &CPhonePreview::ShowPageLabel);

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(kTypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &CPhonePreview::Update);
    // Whatever shows another text or title lays the chapter out again.
    connect(&state, &CBookState::currentChapterChanged, this, &CPhonePreview::OnTextChanged);
    connect(&book, &Book::bookReset, this, &CPhonePreview::OnTextChanged);
    // The font choice draws the page with other glyphs.
    connect(&book, &Book::valuesChanged, this, &CPhonePreview::OnTextChanged);
    connect(&book, &Book::chapterTitleChanged, this, [this](int index) {
        if (index == m_state.CurrentChapter())
            OnTextChanged();
    });
}

void CPhonePreview::SetView(const PhoneScreen& screen, bool night) {
    if (screen == m_screen && night == m_bNight)
        return;
    m_screen = screen;
    m_bNight = night;
    ShowControls();
    m_pPage->SetNight(night);
    m_bStale = true;
    Update();
}

// Writes m_screen and m_bNight into the controls. Without the blockers the first setValue would
// call OnScreenChosen while the other controls still hold old values, and that mixture would
// become the new view.
void CPhonePreview::ShowControls() {
    const QSignalBlocker blockWidth(m_pWidthBox);
    const QSignalBlocker blockHeight(m_pHeightBox);
    const QSignalBlocker blockNight(m_pNightBox);
    const int common = int(PhoneScreen::CommonSizes().indexOf(m_screen.size()));
    // indexOf gives -1 for a size that is not in the list, which selects the custom entry at the
    // end.
    m_pScreenBox->setCurrentIndex(common >= 0 ? common : m_pScreenBox->count() - 1);
    m_pWidthBox->setValue(m_screen.size().width());
    m_pHeightBox->setValue(m_screen.size().height());
    m_pWidthBox->setVisible(common < 0);
    m_pHeightBox->setVisible(common < 0);
    m_pSizeBox->setCurrentIndex(m_screen.textSize());
    m_pNightBox->setChecked(m_bNight);
}

void CPhonePreview::OnScreenChosen() {
    const QVariant common = m_pScreenBox->currentData();
    const QSize size =
        common.isValid() ? common.toSize() : QSize(m_pWidthBox->value(), m_pHeightBox->value());
    SetView(PhoneScreen(size, m_pSizeBox->currentIndex()), m_pNightBox->isChecked());
    // 自定义 shows the boxes, starting from the size shown.
    const bool custom = !common.isValid();
    // Set here as well as in ShowControls: choosing the custom entry keeps the size, so SetView
    // returns early and would leave the boxes hidden.
    m_pWidthBox->setVisible(custom);
    m_pHeightBox->setVisible(custom);
    emit viewChosen();
}

void CPhonePreview::OnTextChanged() {
    // A hidden pane only takes this mark, and showEvent catches up. A visible one restarts the
    // timer with each change, so the layout comes after the last of them.
    m_bStale = true;
    if (isVisible())
        m_typingPause.start();
}

void CPhonePreview::OnCaretMoved(int position) {
    m_nCaret = position;
    // While typing the layout waits; it shows the caret's page when it comes.
    if (m_bStale || !isVisible())
        return;
    m_pPage->ShowPage(m_pPage->Layout().pageOf(ReaderOffset(position)));
}

void CPhonePreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_bStale)
        Update();
}

// Works on the sorted positions in m_breaks, so it is right only for the text Update last read.
// For "ab\ncd" the breaks are {2}: position 3, before the c, has one break before it and becomes
// 4, while position 2 stays 2, in front of the CR.
int CPhonePreview::ReaderOffset(int position) const {
    if (m_bEmpty)
        return 0;
    // Each line break before it became CR LF.
    const auto before = std::lower_bound(m_breaks.begin(), m_breaks.end(), position);
    return position + int(before - m_breaks.begin());
}

void CPhonePreview::Update() {
    // Called directly, this makes a waiting timeout needless; it would only repeat the same
    // layout.
    m_typingPause.stop();
    CChapterEditor* editor = m_state.GetEditor();
    const bool hasChapter = m_state.ChapterCount() > 0;
    const QString text = hasChapter && editor ? editor->ChapterText() : QString();
    // The breaks and m_bEmpty must describe the new text before ReaderOffset maps the caret below.
    m_breaks.clear();
    for (int i = text.indexOf(QLatin1Char('\n')); i >= 0;
         i = text.indexOf(QLatin1Char('\n'), i + 1))
        m_breaks.push_back(i);
    m_bEmpty = text.isEmpty();
    QString readerText = packagetexts::EntryText(text);
    // With the book's own glyphs, the very ones its package carries.
    const BookValues& values = m_book.values();
    // A local copy of the screen with the book's font; m_screen keeps just the size and text size
    // chosen.
    const PhoneScreen screen(m_screen.size(), m_screen.textSize(),
                             m_glyphs.FontFor(readerText, values.font,
                                              PhonePreset::Find(values.phonePreset).charset,
                                              values.fontFile));
    PageLayout layout(readerText, screen);
    // Looked up now, since the layout is moved into the page view two steps later.
    const int page = layout.pageOf(ReaderOffset(m_nCaret));
    const QString title = hasChapter ? m_book.chapter(m_state.CurrentChapter()).title : QString();
    m_pPage->SetChapter(std::move(readerText), std::move(layout), screen, title);
    m_bStale = false;
    // Only after SetChapter, which bounds by the new page count; before it, the old chapter's
    // count would cut the number off.
    m_pPage->ShowPage(page);
    // ShowPage stays silent when the page number is the same, but the page count or screen size
    // may have changed.
    ShowPageLabel();
}

void CPhonePreview::ShowPageLabel() {
    m_pPageLabel->setText(
        QCoreApplication::translate("PhonePreview", "第 %1/%2 页  %3  (PgUp/PgDn 或点击翻页)")
            .arg(m_pPage->Page() + 1)
            .arg(m_pPage->PageCount())
            .arg(SizeText(m_screen.size())));
}
