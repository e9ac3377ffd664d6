/*
 * Shows one PDF from an address, above a bar for printing it and choosing paper and orientation.
 * The first showEvent calls reload, which takes a new number from m_generation and starts the
 * coroutine load; that ends in showPages or showError unless a newer reload has overtaken it.
 * Both, like showLoading, switch the face of m_stack and then call setState, which refreshes the
 * bar and emits stateChanged. Changing paper or orientation later goes through reload again. print
 * runs beside this on its own share of the document, with m_printing barring a second run.
 */
#include "media/pdf/pdf_view_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/pdf/pdf_download.h"
#include "media/pdf/pdf_page_list.h"
#include "media/pdf/pdf_print.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/print/print_seams.h"
#include "widget/style/style.h"

#include <QActionGroup>
#include <QBuffer>
#include <QCoroSignal>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace media {

namespace {

constexpr char32_t kPrintIcon = 0xe8ad;
constexpr char32_t kPortraitIcon = 0xe3c5;
constexpr char32_t kLandscapeIcon = 0xe3c3;
constexpr char32_t kErrorIcon = 0xe001;
constexpr int kIconSize = 24;

// The bytes of one download and the document read from them, released together.
struct LoadedPdf
{
    // The order matters: members are destroyed in reverse, so the document goes before the buffer
    // it reads from.
    QBuffer buffer;
    QPdfDocument document;
};

QColor pageBackground()
{
    // The same two greys as PdfPageList paints behind its pages, so the faces of the stack share
    // one background.
    return widget::style::isDarkMode() ? QColor(0x30, 0x30, 0x30) : QColor(0xdc, 0xdc, 0xdc);
}

// The print button's task: nobody waits for its answer, failures are shown by print() itself.
QCoro::Task<> ignoreAnswer(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

// A glyph of the bar in its colour, faded while the action is not available.
QIcon barIcon(char32_t codePoint, const QColor &color)
{
    QIcon icon;
    icon.addPixmap(tmpl::MaterialIcon::pixmap(codePoint, color, kIconSize, 2.0), QIcon::Normal);
    QColor faded = color;
    faded.setAlphaF(0.4);
    // Qt picks this pixmap by itself while the button is disabled, so enabling or disabling needs
    // no new icon.
    icon.addPixmap(tmpl::MaterialIcon::pixmap(codePoint, faded, kIconSize, 2.0), QIcon::Disabled);
    return icon;
}

QToolButton *actionButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setMinimumSize(40, 36);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Builds the widgets and leaves the download to the first showEvent. restyle, retranslate and
// showLoading come last because they reach into the buttons, labels and stack created before them.
PdfViewPage::PdfViewPage(QString url, QWidget *parent)
    : QWidget(parent)
    , m_url(std::move(url))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    m_loadingFace = new QWidget(m_stack);
    m_loadingFace->setAutoFillBackground(true);
    auto *loadingLayout = new QVBoxLayout(m_loadingFace);
    loadingLayout->addWidget(
        new widget::BusySpinner(48, widget::BusySpinner::Look{4}, m_loadingFace), 0,
        Qt::AlignCenter);
    m_stack->addWidget(m_loadingFace);

    m_pages = new PdfPageList(m_stack);
    m_pages->setObjectName(QStringLiteral("pdfPages"));
    m_stack->addWidget(m_pages);
    connect(m_pages, &PdfPageList::firstPageShown, this, &PdfViewPage::firstPageShown);

    m_errorFace = new QWidget(m_stack);
    m_errorFace->setAutoFillBackground(true);
    auto *errorLayout = new QVBoxLayout(m_errorFace);
    errorLayout->setContentsMargins(48, 24, 48, 24);
    errorLayout->setSpacing(12);
    errorLayout->addStretch(1);
    m_errorIcon = new QLabel(m_errorFace);
    m_errorIcon->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(m_errorIcon);
    m_errorLabel = new QLabel(m_errorFace);
    m_errorLabel->setObjectName(QStringLiteral("pdfError"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setTextFormat(Qt::PlainText);
    // Full width, without a layout alignment: a wrapped label placed by alignment is given the
    // height of its unwrapped hint and cuts its lines off.
    errorLayout->addWidget(m_errorLabel);
    errorLayout->addStretch(1);
    m_stack->addWidget(m_errorFace);

    m_actionBar = new QWidget(this);
    m_actionBar->setObjectName(QStringLiteral("pdfActionBar"));
    m_actionBar->setAutoFillBackground(true);
    auto *bar = new QHBoxLayout(m_actionBar);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(8);
    bar->addStretch(1);

    m_print = actionButton(m_actionBar, "pdfPrint");
    connect(m_print, &QToolButton::clicked, this,
            [this] { core::fireAndForget(ignoreAnswer(print()), "PDF printing"); });
    bar->addWidget(m_print);

    m_formatButton = actionButton(m_actionBar, "pdfPaperFormat");
    m_formatButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Opened by hand above the button (the bar sits at the bottom), without the tool button's
    // own small menu arrow.
    auto *formatMenu = new QMenu(m_formatButton);
    m_formatMenu = formatMenu;
    connect(m_formatButton, &QToolButton::clicked, this, [this] {
        // The menu's lower edge meets the button's upper one. In right-to-left layouts the right
        // edges line up instead of the left ones: a button 60 wide with a menu 100 wide gives x =
        // -40.
        const QSize menuSize = m_formatMenu->sizeHint();
        const int x =
            layoutDirection() == Qt::RightToLeft ? m_formatButton->width() - menuSize.width() : 0;
        m_formatMenu->popup(m_formatButton->mapToGlobal(QPoint(x, -menuSize.height())));
    });
    auto *formatGroup = new QActionGroup(formatMenu);
    for (const PdfPaperFormat &format : pdfPaperFormats()) {
        QAction *action = formatMenu->addAction(format.name);
        action->setCheckable(true);
        formatGroup->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, name = format.name] { setPaperFormat(name); });
        m_formatActions.append(action);
    }
    bar->addWidget(m_formatButton);

    m_orientationButton = actionButton(m_actionBar, "pdfOrientation");
    connect(m_orientationButton, &QToolButton::clicked, this, [this] {
        setOrientation(m_orientation == QPageLayout::Portrait ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    });
    bar->addWidget(m_orientationButton);
    bar->addStretch(1);
    layout->addWidget(m_actionBar);

    widget::style::followTheme(this, [this] { restyle(); });
    restyle();
    retranslate();
    showLoading();
}

PdfViewPage::~PdfViewPage() = default;

QString PdfViewPage::errorText() const
{
    // The label keeps its last text after the error has passed, hence the check of the state.
    return m_state == State::Error ? m_errorLabel->text() : QString();
}

const PdfPaperFormat &PdfViewPage::paperFormat() const
{
    return pdfPaperFormats().at(m_formatIndex);
}

// An unknown name, or the paper already chosen, changes nothing. With A4 chosen, Letter skips
// index 0, matches at 1 and stores 1. Before the first showEvent the choice is kept without
// starting a download.
void PdfViewPage::setPaperFormat(const QString &name)
{
    const QList<PdfPaperFormat> &formats = pdfPaperFormats();
    for (int index = 0; index < formats.size(); ++index) {
        if (formats.at(index).name != name || index == m_formatIndex)
            continue;
        m_formatIndex = index;
        updateActions();
        // The preview asks for the document again for the new paper; the pages stay as the
        // document has them.
        if (m_started)
            reload();
        return;
    }
}

void PdfViewPage::setOrientation(QPageLayout::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateActions();
    if (m_started)
        reload();
}

void PdfViewPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        reload();
    }
}

void PdfViewPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void PdfViewPage::reload()
{
    // Taken before the new load starts: from here on an earlier load finds its number out of date
    // and ends without touching the page. After two quick changes of paper, the second load
    // decides what is shown, whichever download finishes first.
    const quint64 generation = m_generation.next();
    showLoading();
    core::fireAndForget(load(generation), "PDF download");
}

// The page may be gone or the request replaced after either co_await, so both are checked each
// time. self has to come first, since m_generation is a member of the page and goes with it.
QCoro::Task<> PdfViewPage::load(quint64 generation)
{
    QPointer<PdfViewPage> self(this);
    QCoro::Task<PdfDownload> downloading = downloadPdf(QUrl(m_url));
    const PdfDownload download = co_await std::move(downloading);
    if (!self || !m_generation.isCurrent(generation))
        co_return;
    if (download.error) {
        showError(*download.error);
        co_return;
    }

    auto loaded = std::make_shared<LoadedPdf>();
    loaded->buffer.setData(download.bytes);
    loaded->buffer.open(QIODevice::ReadOnly);
    loaded->document.load(&loaded->buffer);
    // load may return while the status is still Loading, so the status is read again after each
    // signal until it has settled.
    while (loaded->document.status() == QPdfDocument::Status::Loading) {
        // `loaded` keeps the document alive while it is awaited.
        auto statusChanged = qCoro(&loaded->document, &QPdfDocument::statusChanged);
        co_await statusChanged;
        if (!self || !m_generation.isCurrent(generation))
            co_return;
    }
    if (loaded->document.status() != QPdfDocument::Status::Ready ||
        loaded->document.pageCount() <= 0) {
        qCWarning(lcPdf) << "The downloaded document cannot be shown:" << loaded->document.error();
        showError(kUnableToDisplay);
        co_return;
    }
    // Points at the document but shares ownership of the whole LoadedPdf, so whoever holds it, be
    // it the page, the list, a worker or a printout, keeps the bytes alive too.
    showPages(std::shared_ptr<QPdfDocument>(loaded, &loaded->document));
}

// Gives false at once when no pages are up or a printout is running, and later, without a toast,
// when no device was opened. After each wait the page is used through self, as it may have been
// destroyed meanwhile.
QCoro::Task<bool> PdfViewPage::print()
{
    if (m_state != State::Pages || !m_document || m_printing)
        co_return false;
    QPointer<PdfViewPage> self(this);
    // The printout keeps the document it started with, whatever the page loads meanwhile.
    std::shared_ptr<QPdfDocument> document = m_document;
    // Set before the first co_await, so a second click during the wait finds it set and returns.
    m_printing = true;
    updateActions();

    widget::PrintJob job{kJobName, paperFormat().pageLayout(m_orientation)};
    QCoro::Task<std::unique_ptr<QPagedPaintDevice>> opening =
        widget::PrintSeams::printer().open(self.data(), std::move(job));
    std::unique_ptr<QPagedPaintDevice> device = co_await std::move(opening);
    bool ok = false;
    if (device) {
        QCoro::Task<bool> painting = paintPdfDocument(device.get(), document);
        const bool painted = co_await std::move(painting);
        // succeeded needs the live device, so it is asked before the reset, and not at all when
        // painting has already failed.
        ok = painted && widget::PrintSeams::printer().succeeded(*device);
        // The job is submitted when its device goes.
        device.reset();
        if (!ok) {
            qCWarning(lcPdf) << "Printing the document failed";
            if (self)
                widget::Template::showToastAlert(
                    self, core::Lang::txt(QStringLiteral("yazdirma_basarisiz")),
                    {.type = QStringLiteral("error"), .useTranslate = false});
        }
    }
    // Reached with or without a device, so the print button comes back after a failure as well.
    if (self) {
        m_printing = false;
        updateActions();
    }
    co_return ok;
}

// Drops the shares held by the page and the list. The document itself lives on while a worker or a
// printout still holds it.
void PdfViewPage::showLoading()
{
    m_document.reset();
    m_pages->setDocument(nullptr);
    m_stack->setCurrentWidget(m_loadingFace);
    setState(State::Loading);
}

// setState comes last here, as in showLoading and showError, so receivers of stateChanged find the
// document and the visible face already in place.
void PdfViewPage::showPages(std::shared_ptr<QPdfDocument> document)
{
    m_document = std::move(document);
    m_pages->setDocument(m_document);
    m_stack->setCurrentWidget(m_pages);
    setState(State::Pages);
}

void PdfViewPage::showError(const QString &text)
{
    m_document.reset();
    m_pages->setDocument(nullptr);
    m_errorLabel->setText(text);
    m_stack->setCurrentWidget(m_errorFace);
    setState(State::Error);
}

// updateActions runs even if the state stays the same, while the signal marks real changes: a
// reload during Loading emits nothing. m_state is stored first because updateActions reads it.
void PdfViewPage::setState(State state)
{
    const bool changed = state != m_state;
    m_state = state;
    updateActions();
    if (changed)
        emit stateChanged(state);
}

// Has to be called after a change to m_state, m_printing, the paper, the orientation or the
// palette. Print is tied to the state; paper and orientation stay available while loading and
// after an error.
void PdfViewPage::updateActions()
{
    m_print->setVisible(widget::PrintSeams::printer().canPrint());
    m_print->setEnabled(m_state == State::Pages && !m_printing);
    m_formatButton->setText(paperFormat().name + QStringLiteral(" ▾"));
    for (int index = 0; index < m_formatActions.size(); ++index)
        m_formatActions.at(index)->setChecked(index == m_formatIndex);
    // restyle puts this colour into the button's palette, so it must set the palettes before it
    // calls here. The icon shows the current orientation, not the one a click leads to.
    const QColor color = m_orientationButton->palette().color(QPalette::ButtonText);
    m_orientationButton->setIcon(
        barIcon(m_orientation == QPageLayout::Portrait ? kPortraitIcon : kLandscapeIcon, color));
}

void PdfViewPage::retranslate()
{
    m_print->setToolTip(core::Lang::txt(QStringLiteral("yazdir")));
    m_print->setAccessibleName(m_print->toolTip());
    m_formatButton->setToolTip(core::Lang::txt(QStringLiteral("pdf_kagit_boyutu")));
    m_formatButton->setAccessibleName(m_formatButton->toolTip());
    m_orientationButton->setToolTip(core::Lang::txt(QStringLiteral("pdf_sayfa_yonu")));
    m_orientationButton->setAccessibleName(m_orientationButton->toolTip());
}

// A scheme colour that is not valid is replaced by a fixed one. Icons have their colour baked into
// the pixmaps, so they are made anew here; a new palette alone would leave them as they were.
void PdfViewPage::restyle()
{
    const widget::SchemeColors scheme = widget::style::scheme();
    QColor barColor = scheme.primary.isValid() ? scheme.primary : QColor(0x1e, 0x88, 0xe5);
    QColor onBar = scheme.onPrimary.isValid() ? scheme.onPrimary : QColor(Qt::white);

    QPalette barPalette = m_actionBar->palette();
    barPalette.setColor(QPalette::Window, barColor);
    barPalette.setColor(QPalette::Button, barColor);
    barPalette.setColor(QPalette::ButtonText, onBar);
    barPalette.setColor(QPalette::WindowText, onBar);
    m_actionBar->setPalette(barPalette);
    for (QToolButton *button : {m_print, m_formatButton, m_orientationButton})
        button->setPalette(barPalette);
    m_formatButton->setFont(widget::style::font(15, 600));
    m_print->setIcon(barIcon(kPrintIcon, onBar));

    for (QWidget *face : {m_loadingFace, m_errorFace}) {
        QPalette facePalette = face->palette();
        facePalette.setColor(QPalette::Window, pageBackground());
        face->setPalette(facePalette);
    }
    const QColor error = scheme.error.isValid() ? scheme.error : QColor(0xd3, 0x2f, 0x2f);
    m_errorIcon->setPixmap(tmpl::MaterialIcon::pixmap(kErrorIcon, error, 48, devicePixelRatioF()));
    QPalette textPalette = m_errorLabel->palette();
    textPalette.setColor(QPalette::WindowText, widget::style::isDarkMode()
                                                   ? QColor(0xee, 0xee, 0xee)
                                                   : QColor(0x21, 0x21, 0x21));
    m_errorLabel->setPalette(textPalette);
    m_errorLabel->setFont(widget::style::font(15));
    updateActions();
}

} // namespace media
