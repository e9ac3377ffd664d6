/*
 * Builds the printer settings page and keeps three printer types, thermal paper and output quality
 * in one working copy, m_ayar. The constructor loads that copy, builds the widgets once and then
 * calls refresh(), which writes the copy into them; user actions flow the other way, through small
 * handlers that change the copy and redraw the banner. Host and port stand apart: their fields are
 * filled once and read back when the user saves or prints a test. Nothing is stored before save().
 * Listing printers and printing a test are coroutines that wait without blocking the window, so
 * both check that the page still exists before they touch it again.
 */
#include "module/brinvale/view/yazici/yazici_ayarlari_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/i18n/value_keys.h"
#include "page/manager.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/divider.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/print_seams.h"
#include "widget/print/tasarim_layers.h"
#include "widget/style/style.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoroFuture>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brinvale {

namespace {

// Logging rules match on this category name, so renaming it makes existing filters miss the page's
// messages.
Q_LOGGING_CATEGORY(lcYaziciAyarlari, "stravon.print.settings")

using core::Lang;
using widget::KagitBoyutu;
using widget::YaziciAyarlari;
using widget::YaziciTipi;

// Upper limit for the settings column; on wider windows build() leaves the rest as equal space on
// both sides.
constexpr int kYaziciMaxWidth = 720;
// Used by portFromText() when the port field holds no readable number, an empty field included.
constexpr int kYaziciDefaultPort = 9100;
constexpr widget::IconData kYaziciPrinterIcon{0xe8ad};
constexpr widget::IconData kYaziciNetworkIcon{0xeb2f};
constexpr widget::IconData kYaziciNoneIcon{0xe14b};
constexpr widget::IconData kYaziciDisabledIcon{0xe9cf};
constexpr widget::IconData kYaziciRefreshIcon{0xe5d5};
constexpr widget::IconData kYaziciSaveIcon{0xe161};
constexpr widget::IconData kYaziciInfoIcon{0xe88e};

// Resolutions offered, in the order the combo shows them; the second part is the language key of
// the description. A stored value that is not in this list stays valid: refresh() then shows it as
// the combo's placeholder.
const QList<std::pair<int, QString>> &yaziciDpis()
{
    static const QList<std::pair<int, QString>> dpis{
        {72, QStringLiteral("dpi_ekran")},   {96, QStringLiteral("dpi_web")},
        {150, QStringLiteral("dpi_orta")},   {200, QStringLiteral("dpi_iyi")},
        {203, QStringLiteral("dpi_termal")}, {300, QStringLiteral("dpi_baski")},
        {400, QStringLiteral("dpi_yuksek")}, {600, QStringLiteral("dpi_cok_yuksek")}};
    return dpis;
}
// refresh() finds the stored ratio by comparing doubles for equality. These four values have exact
// binary forms, so a ratio picked here matches again; a ratio outside the list leaves the combo
// with no selection.
const QList<double> kYaziciRatios{1.0, 1.5, 2.0, 3.0};

// The stored type and paper codes, shown through their keys.
const core::ValueKeys &yaziciTypeKeys()
{
    // The left-hand codes have to agree with what widget::yaziciTipiCode() returns, because
    // refreshBanner() looks up the badge text by that code.
    static const core::ValueKeys keys{
        QStringLiteral("printer settings: type"),
        {{QStringLiteral("system"), QStringLiteral("sistem_yazicisi")},
         {QStringLiteral("tcp_thermal"), QStringLiteral("ip_termal")},
         {QStringLiteral("none"), QStringLiteral("yok")}}};
    return keys;
}
const core::ValueKeys &yaziciPaperKeys()
{
    // Looked up with the result of widget::kagitBoyutuCode(), both for the paper chips and for the
    // banner's detail line.
    static const core::ValueKeys keys{QStringLiteral("printer settings: paper"),
                                      {{QStringLiteral("mm58"), QStringLiteral("mm58")},
                                       {QStringLiteral("mm80"), QStringLiteral("mm80")}}};
    return keys;
}

void yaziciLog(const QString &line)
{
    // noquote() keeps Qt from putting quotation marks around the line and escaping its characters.
    qCDebug(lcYaziciAyarlari).noquote() << "[YaziciAyarlari]" << line;
}

QIcon yaziciGlyph(widget::IconData glyph, const QColor &color)
{
    return QIcon(widget::style::glyphPixmap(glyph, color, 40));
}

// Small secondary text. It is two points below the label's usual size but never under 8: 12 gives
// 10, 9 gives 8. A font set in pixels reports a point size of -1 and also ends at 8.
QLabel *yaziciMuted(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(std::max(8, font.pointSize() - 2));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, widget::style::scheme().onSurfaceVariant);
    label->setPalette(palette);
    return label;
}

// A switch row: the title, an optional muted subtitle under it, the switch at the end.
QCheckBox *yaziciSwitch(QVBoxLayout *column, const QString &titleKey, const QString &subtitleKey,
                        const char *name)
{
    // The row starts without a parent and gets one when it is added to the column, which must
    // therefore already belong to a widget. The returned box has no handler yet; the caller
    // connects it and keeps the pointer for refresh().
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new QLabel(Lang::txt(titleKey), row));
    // With an empty key no label is made at all, so the row stays one line high.
    if (!subtitleKey.isEmpty())
        texts->addWidget(yaziciMuted(Lang::txt(subtitleKey), row));
    layout->addLayout(texts, 1);
    auto *box = new QCheckBox(row);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    column->addWidget(row);
    return box;
}

// The luminance rule of the badge's text: black on light colours, white on dark ones.
QColor yaziciOnColor(const QColor &color)
{
    // Weighted brightness between 0 and 1. Pure green gives 0.587, above the 0.55 limit, and gets
    // black text; pure red gives 0.299 and gets white.
    const double luminance =
        (0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue()) / 255;
    return luminance > 0.55 ? Qt::black : Qt::white;
}

} // namespace

YaziciAyarlariPage::YaziciAyarlariPage(QWidget *parent)
    : QWidget(parent)
    , m_ayar(widget::YaziciAyarlariService::load().copy())
    , m_sendTimeout(widget::kTcpSendTimeout)
{
    setObjectName(QStringLiteral("yaziciAyarlariPage"));
    // Has to run before everything below, since the calls that follow use the widgets it creates
    // without checking for null.
    build();
    // Host and port are written here and not in refresh(), so a later refresh, for example after a
    // change of resolution, does not overwrite what the user is typing.
    m_host->setText(m_ayar.ipHost.value_or(QString()));
    m_port->setText(QString::number(m_ayar.ipPort));
    refresh();
    // The list is fetched at once when the system printer is the stored type; for the other types
    // setTipi() fetches it on the first switch.
    if (m_ayar.tipi == YaziciTipi::sistem)
        core::fireAndForget(refreshPrinters(), "printer list");
}

YaziciAyarlariPage::~YaziciAyarlariPage() = default;

// Turns the port text into a number without checking its range; callers must do that. " 9101 "
// gives 9101, while an empty text, letters or a number too large for an int give 9100. "0" and
// "70000" come back unchanged, for save() and testPrint() to refuse.
int YaziciAyarlariPage::portFromText(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok, 10);
    return ok ? port : kYaziciDefaultPort;
}

// Builds the design for the test print purely from the argument: a title, a message with a
// placeholder and a QR code. It does not read m_ayar, so testPrint() can pass its own snapshot.
QString YaziciAyarlariPage::testTasarimJson(const YaziciAyarlari &ayar)
{
    const bool thermal = ayar.tipi == YaziciTipi::ipTermal;
    // A thermal page is as wide as the chosen paper, 58 or 80 mm; other types use 80. The layers
    // below derive their width or position from this value, so they follow the paper.
    const double width = thermal ? (ayar.kagitBoyutu == KagitBoyutu::mm58 ? 58 : 80) : 80;
    const double height = thermal ? 60 : 50;
    widget::TasarimModel design;
    design.name = QStringLiteral("Yazici Test");
    design.pageWidthMm = width;
    design.pageHeightMm = height;
    design.backgroundColorValue = 0xFFFFFFFF;
    design.bleedMm = 0;
    // Sets the geometry and the common state of a layer explicitly, so the test page does not
    // depend on what defaults() chooses for these fields. Positions and sizes are in millimetres.
    const auto place = [](widget::LayerBase &layer, const QString &name, double x, double y,
                          double w, double h) {
        layer.name = name;
        layer.xMm = x;
        layer.yMm = y;
        layer.widthMm = w;
        layer.heightMm = h;
        layer.rotation = 0;
        layer.locked = false;
        layer.visible = true;
        layer.opacity = 1.0;
    };
    // Both text layers share this style apart from size and weight; the text is black and aligned
    // to the right.
    const auto styled = [](widget::TasarimTextStyle &style, double size, bool bold) {
        style.fontSize = size;
        style.bold = bold;
        style.italic = false;
        style.underline = false;
        style.colorValue = 0xFF000000;
        style.textAlign = widget::TasarimTextAlign::Right;
        style.lineHeight = 1.2;
        style.letterSpacing = 0;
    };
    auto title = widget::TextLayer::defaults(QStringLiteral("t1"));
    // Starting at 4 mm and 8 mm narrower than the page, the title keeps a 4 mm margin on both
    // sides: on 58 mm paper it is 50 mm wide and ends at 54.
    place(*title, QStringLiteral("Başlık"), 4, 4, width - 8, 12);
    title->text = Lang::txt(QStringLiteral("yazici_test_basligi"));
    styled(title->style, 18, true);
    // The layer is moved into the design here, so it must be complete by now and must not be used
    // through title afterwards.
    design.layers.push_back(std::move(title));
    auto message = widget::DynamicTextLayer::defaults(QStringLiteral("t2"));
    place(*message, QStringLiteral("Mesaj"), 4, 18, width - 8, 10);
    // The name between the braces has to equal the parameter key set below and the one testPrint()
    // puts into its request.
    message->templateText =
        Lang::txt(QStringLiteral("yazici_test_mesaj")) + QStringLiteral(": {{mesaj}}");
    message->parameters = {{QStringLiteral("mesaj"), QStringLiteral("TEST")}};
    styled(message->style, 12, false);
    design.layers.push_back(std::move(message));
    auto code = widget::QrLayer::defaults(QStringLiteral("t3"));
    // Centred across the page: the left edge is at 17 mm on 58 mm paper and at 28 mm on 80 mm.
    place(*code, QStringLiteral("QR"), (width - 24) / 2, 30, 24, 24);
    code->data = QStringLiteral("BRINVALE-TEST");
    code->parameters.clear();
    code->foregroundValue = 0xFF000000;
    code->backgroundValue = 0xFFFFFFFF;
    code->errorLevel = widget::QrLayer::kLevelL;
    code->gapless = true;
    code->padding = 4;
    design.layers.push_back(std::move(code));
    return QString::fromUtf8(design.toJson().toJson());
}

// Wraps content in a titled card. The card takes over content and the optional trailing widget as
// children, so they may be passed without a parent; the card itself has none until the caller adds
// it to a layout. A null trailing leaves the title alone in its row.
QWidget *YaziciAyarlariPage::section(const QString &titleKey, QWidget *content, QWidget *trailing)
{
    auto *card = new QFrame;
    card->setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(Lang::txt(titleKey), card);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    titleRow->addWidget(title, 1);
    if (trailing)
        titleRow->addWidget(trailing);
    column->addLayout(titleRow);
    column->addWidget(content);
    return card;
}

void YaziciAyarlariPage::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The app bar sits in the outer layout and not in the scroll area, so it stays in place while
    // the settings scroll.
    outer->addWidget(core::Manager::getAppBar(this, QVariant(false),
                                              Lang::txt(QStringLiteral("yazici_ayarlari"))));
    auto *scroll = new QScrollArea(this);
    // Lets the holder follow the viewport's width; without it the holder would keep its own size
    // and the centring below would not track the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *centring = new QHBoxLayout(holder);
    centring->setContentsMargins(16, 16, 16, 16);
    auto *body = new QWidget(holder);
    body->setMaximumWidth(kYaziciMaxWidth);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    centring->addStretch(1);
    // With stretches of 1, 100 and 1 the body takes nearly all the width until it reaches its
    // maximum. Of 968 usable pixels it gets 720, and the remaining 248 are split into about 124 on
    // each side.
    centring->addWidget(body, 100);
    centring->addStretch(1);

    column->addWidget(buildBanner());
    column->addWidget(buildTypeSection());
    // The system, TCP and thermal cards are kept in members because refresh() shows or hides them
    // as a whole according to the printer type. The cards without a member stay visible for every
    // type.
    m_systemSection = buildSystemSection();
    column->addWidget(m_systemSection);
    m_tcpSection = buildTcpSection();
    column->addWidget(m_tcpSection);
    m_thermalSection = buildThermalSection();
    column->addWidget(m_thermalSection);
    column->addWidget(buildQualitySection());
    column->addWidget(buildActions());
    // Takes up spare height, so the cards keep their natural height on a tall window.
    column->addStretch(1);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
}

// Creates the banner's parts without content; icon, badge, detail text and colours all come from
// refreshBanner().
QWidget *YaziciAyarlariPage::buildBanner()
{
    m_banner = new QFrame;
    // The object names of the banner, the tile and the badge are selectors in the style sheet that
    // refreshBanner() builds. Renaming one here without changing it there drops its colours.
    m_banner->setObjectName(QStringLiteral("yaziciBanner"));
    auto *row = new QHBoxLayout(m_banner);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    m_bannerTile = new QWidget(m_banner);
    m_bannerTile->setObjectName(QStringLiteral("yaziciBannerTile"));
    m_bannerTile->setFixedSize(44, 44);
    auto *tileLayout = new QHBoxLayout(m_bannerTile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    m_bannerIcon = new QLabel(m_bannerTile);
    m_bannerIcon->setAlignment(Qt::AlignCenter);
    tileLayout->addWidget(m_bannerIcon);
    row->addWidget(m_bannerTile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *captionRow = new QHBoxLayout;
    captionRow->setSpacing(8);
    auto *caption = new QLabel(Lang::txt(QStringLiteral("aktif_yazici")), m_banner);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    captionRow->addWidget(caption);
    m_bannerBadge = new QLabel(m_banner);
    m_bannerBadge->setObjectName(QStringLiteral("yaziciBannerBadge"));
    captionRow->addWidget(m_bannerBadge);
    captionRow->addStretch(1);
    texts->addLayout(captionRow);
    m_bannerDetail = new QLabel(m_banner);
    m_bannerDetail->setObjectName(QStringLiteral("yaziciBannerDetail"));
    m_bannerDetail->setMinimumWidth(0);
    // Together with the zero minimum width this keeps a long printer name from widening the page:
    // the label accepts the width it is given and its text is cut to fit.
    m_bannerDetail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Sends the label's resize events to eventFilter(), which cuts the text again for the new
    // width.
    m_bannerDetail->installEventFilter(this);
    texts->addWidget(m_bannerDetail);
    row->addLayout(texts, 1);
    return m_banner;
}

QWidget *YaziciAyarlariPage::buildTypeSection()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_types = new QButtonGroup(this);
    m_types->setExclusive(true);
    // Order of the segments from the leading edge; each entry holds the type, its language key,
    // the icon and the object name.
    const QList<std::tuple<YaziciTipi, QString, widget::IconData, const char *>> segments{
        {YaziciTipi::sistem, QStringLiteral("sistem_yazicisi"), kYaziciPrinterIcon, "yaziciSistem"},
        {YaziciTipi::ipTermal, QStringLiteral("ip_termal"), kYaziciNetworkIcon, "yaziciIpTermal"},
        {YaziciTipi::yok, QStringLiteral("yok"), kYaziciNoneIcon, "yaziciYok"}};
    for (const auto &[tipi, key, glyph, name] : segments) {
        auto *segment = new QPushButton(yaziciGlyph(glyph, widget::style::scheme().primary),
                                        Lang::txt(key), content);
        segment->setObjectName(QString::fromLatin1(name));
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The icon beside its text in either direction.
        segment->setStyleSheet(QStringLiteral("text-align: center;"));
        // The enum value serves as button id, and refresh() finds the segment through the same
        // cast. A type must not have the value -1, as Qt would then assign an id of its own.
        m_types->addButton(segment, int(tipi));
        row->addWidget(segment);
    }
    // idClicked comes from a click and not from setChecked(), so refresh() can mark a segment
    // without calling setTipi() again.
    connect(m_types, &QButtonGroup::idClicked, this,
            [this](int id) { setTipi(static_cast<YaziciTipi>(id)); });
    return section(QStringLiteral("yazici_tipi"), content);
}

// Creates every part the card may need; refreshPrinterList() decides which of them are visible,
// depending on the result of the listing.
QWidget *YaziciAyarlariPage::buildSystemSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QProgressBar(content);
    bar->setObjectName(QStringLiteral("yaziciListeleniyor"));
    // An equal minimum and maximum of 0 turns the bar into a busy indicator, as a listing has no
    // measurable progress.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    bar->hide();
    m_listingBar = bar;
    column->addWidget(bar);
    m_unsupported = new QLabel(content);
    m_unsupported->setObjectName(QStringLiteral("yaziciListeYok"));
    m_unsupported->setText(Lang::txt(QStringLiteral("web_yazici_listesi_desteklenmiyor")));
    m_unsupported->setWordWrap(true);
    column->addWidget(m_unsupported);
    m_noPrinter = new QLabel(Lang::txt(QStringLiteral("yazici_bulunamadi")), content);
    m_noPrinter->setObjectName(QStringLiteral("yaziciBulunamadi"));
    column->addWidget(m_noPrinter);
    m_printerBox = new QComboBox(content);
    m_printerBox->setObjectName(QStringLiteral("yaziciSec"));
    m_printerBox->setPlaceholderText(Lang::txt(QStringLiteral("yazici_sec")));
    // The combo's width does not follow its longest entry, so a long printer name cannot stretch
    // the card.
    m_printerBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated reports user choices and stays silent when refreshPrinterList() clears and refills
    // the box, so rebuilding the list does not change the stored name. The name comes from the
    // item data because the label may carry the default printer's suffix.
    connect(m_printerBox, &QComboBox::activated, this, [this](int index) {
        m_ayar.sistemYaziciAdi = m_printerBox->itemData(index).toString();
        refreshBanner();
    });
    column->addWidget(m_printerBox);
    m_printerName = new QLineEdit(content);
    m_printerName->setObjectName(QStringLiteral("yaziciAdiManuel"));
    m_printerName->setPlaceholderText(Lang::txt(QStringLiteral("yazici_adi_manuel")));
    connect(m_printerName, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString name = text.trimmed();
        // A field that is empty or holds just spaces means that no printer is chosen, stored as no
        // value and not as an empty string.
        m_ayar.sistemYaziciAdi = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
        // refreshBanner() is enough here. A full refresh() would write the trimmed name back into
        // the field while the user types, removing the space just entered between two words.
        refreshBanner();
    });
    column->addWidget(m_printerName);
    // Made without a parent, because section() places it in the card's title row and the card then
    // owns it.
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("yaziciYenile"));
    refresh->setIcon(yaziciGlyph(kYaziciRefreshIcon, widget::style::scheme().primary));
    refresh->setToolTip(Lang::txt(QStringLiteral("yazici_yenile")));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this,
            [this] { core::fireAndForget(refreshPrinters(), "printer list"); });
    m_refresh = refresh;
    return section(QStringLiteral("sistem_yazicisi"), content, refresh);
}

// Neither field has a change handler: save() and testPrint() read the text when they need it.
// Until a save the banner goes on showing the host and port held in m_ayar.
QWidget *YaziciAyarlariPage::buildTcpSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    auto *hostColumn = new QVBoxLayout;
    hostColumn->addWidget(yaziciMuted(Lang::txt(QStringLiteral("ip_host")), content));
    m_host = new QLineEdit(content);
    m_host->setObjectName(QStringLiteral("yaziciHost"));
    m_host->setPlaceholderText(QStringLiteral("192.168.1.100"));
    hostColumn->addWidget(m_host);
    row->addLayout(hostColumn, 3);
    auto *portColumn = new QVBoxLayout;
    portColumn->addWidget(yaziciMuted(Lang::txt(QStringLiteral("port")), content));
    m_port = new QLineEdit(content);
    m_port->setObjectName(QStringLiteral("yaziciPort"));
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    // Admits digits or an empty field but sets no upper limit, so the range still has to be
    // checked after reading. The field owns the validator.
    m_port->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_port));
    portColumn->addWidget(m_port);
    row->addLayout(portColumn, 1);
    column->addLayout(row);
    column->addWidget(yaziciMuted(Lang::txt(QStringLiteral("termal_port_bilgi")), content));
    return section(QStringLiteral("ip_yazici_baglantisi"), content);
}

// The handlers in this card write straight into m_ayar and so take effect for a test print at
// once, before anything is saved.
QWidget *YaziciAyarlariPage::buildThermalSection()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(new QLabel(Lang::txt(QStringLiteral("kagit_boyutu")) + u':', content));
    m_papers = new QButtonGroup(this);
    m_papers->setExclusive(true);
    // The paper's code gives the chip its label and its object name, while the enum value is the
    // id under which refresh() finds it.
    for (const KagitBoyutu paper : {KagitBoyutu::mm58, KagitBoyutu::mm80}) {
        const QString code = widget::kagitBoyutuCode(paper);
        auto *chip = new QPushButton(yaziciPaperKeys().text(code), content);
        chip->setObjectName(QStringLiteral("yaziciKagit_") + code);
        chip->setCheckable(true);
        m_papers->addButton(chip, int(paper));
        paperRow->addWidget(chip);
    }
    paperRow->addStretch(1);
    // The banner's detail line names the paper for a thermal printer, so it has to be redrawn with
    // each choice.
    connect(m_papers, &QButtonGroup::idClicked, this, [this](int id) {
        m_ayar.kagitBoyutu = static_cast<KagitBoyutu>(id);
        refreshBanner();
    });
    column->addLayout(paperRow);

    m_cut = yaziciSwitch(column, QStringLiteral("otomatik_kesim"), {}, "yaziciKesim");
    // toggled also fires when code changes the box, unlike the clicked signals above; refresh()
    // therefore blocks the switches while it sets them.
    connect(m_cut, &QCheckBox::toggled, this, [this](bool on) { m_ayar.kesimYap = on; });

    auto *feedRow = new QHBoxLayout;
    feedRow->addWidget(new QLabel(Lang::txt(QStringLiteral("kesim_oncesi_feed")) + u':', content));
    m_feed = new QSlider(Qt::Horizontal, content);
    m_feed->setObjectName(QStringLiteral("yaziciFeed"));
    // Must stay the same range as the clamp in refresh(), which limits both the slider and the
    // number beside it.
    m_feed->setRange(0, 8);
    m_feed->setPageStep(1);
    m_feed->setTickPosition(QSlider::TicksBelow);
    feedRow->addWidget(m_feed, 1);
    m_feedValue = new QLabel(content);
    m_feedValue->setMinimumWidth(48);
    m_feedValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feedRow->addWidget(m_feedValue);
    // Keeps value and label together while the user drags. refresh() blocks this signal and for
    // that reason writes the label itself.
    connect(m_feed, &QSlider::valueChanged, this, [this](int value) {
        m_ayar.feedSatiri = value;
        m_feedValue->setText(QString::number(value) + u' ' + Lang::txt(QStringLiteral("satir")));
    });
    column->addLayout(feedRow);

    m_drawer = yaziciSwitch(column, QStringLiteral("para_cekmecesi_ac"),
                            QStringLiteral("pos_yazicilari_icin"), "yaziciCekmece");
    connect(m_drawer, &QCheckBox::toggled, this, [this](bool on) { m_ayar.cekmeceAc = on; });
    column->addWidget(widget::divider(content));
    m_raster = yaziciSwitch(column, QStringLiteral("raster_modu"),
                            QStringLiteral("raster_modu_aciklama"), "yaziciRaster");
    connect(m_raster, &QCheckBox::toggled, this, [this](bool on) { m_ayar.useRaster = on; });

    column->addWidget(new QLabel(Lang::txt(QStringLiteral("max_dot_width")), content));
    m_dotWidth = new QComboBox(content);
    m_dotWidth->setObjectName(QStringLiteral("yaziciDotWidth"));
    // The entry with an invalid value stands for the automatic width. It has to remain first,
    // since refresh() selects index 0 when no width is stored.
    m_dotWidth->addItem(Lang::txt(QStringLiteral("max_dot_width_otomatik")), QVariant());
    for (const auto &[label, value] :
         QList<std::pair<QString, int>>{{QStringLiteral("384 dot (58 mm)"), 384},
                                        {QStringLiteral("512 dot (~64 mm)"), 512},
                                        {QStringLiteral("576 dot (72 mm — std 80mm yazıcı)"), 576},
                                        {QStringLiteral("640 dot (80 mm — wide mode)"), 640},
                                        {QStringLiteral("832 dot (104 mm)"), 832}})
        m_dotWidth->addItem(label, value);
    connect(m_dotWidth, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_dotWidth->itemData(index);
        // The automatic entry becomes no value at all, which keeps it distinct from a real width
        // such as 576.
        m_ayar.maxDotWidth = value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
    });
    column->addWidget(m_dotWidth);

    m_thresholdCaption = new QLabel(content);
    column->addWidget(m_thresholdCaption);
    m_threshold = new QSlider(Qt::Horizontal, content);
    m_threshold->setObjectName(QStringLiteral("yaziciThreshold"));
    // Matches the clamp in refresh(). The caption above the slider stays empty until refresh() or
    // the first change fills it.
    m_threshold->setRange(0, 255);
    connect(m_threshold, &QSlider::valueChanged, this, [this](int value) {
        m_ayar.threshold = value;
        m_thresholdCaption->setText(Lang::txt(QStringLiteral("threshold_baslik")) +
                                    QStringLiteral(": ") + QString::number(value));
    });
    column->addWidget(m_threshold);
    column->addWidget(yaziciMuted(Lang::txt(QStringLiteral("threshold_aciklama")), content));
    return section(QStringLiteral("termal_yazici_parametreleri"), content);
}

QWidget *YaziciAyarlariPage::buildQualitySection()
{
    auto *content = new QWidget;
    auto *grid = new QVBoxLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    // Adds one captioned line; the common minimum width of the captions lets the two combos start
    // at the same place. It captures local variables by reference, so it must not outlive this
    // function.
    const auto row = [&](const QString &key, QComboBox *box) {
        auto *line = new QHBoxLayout;
        auto *caption = new QLabel(Lang::txt(key), content);
        caption->setMinimumWidth(90);
        line->addWidget(caption);
        line->addWidget(box, 1);
        grid->addLayout(line);
    };
    m_dpi = new QComboBox(content);
    m_dpi->setObjectName(QStringLiteral("yaziciDpi"));
    // Two-digit values get a second space before the bracket to bring the descriptions closer into
    // line: "72  (" next to "150 (". The number itself is the item data, which the handler and
    // refresh() use.
    for (const auto &[dpi, key] : yaziciDpis())
        m_dpi->addItem(QString::number(dpi) +
                           (dpi < 100 ? QStringLiteral("  (") : QStringLiteral(" (")) +
                           Lang::txt(key) + u')',
                       dpi);
    // refresh() runs after the change because the combo's placeholder repeats the current
    // resolution.
    connect(m_dpi, &QComboBox::activated, this, [this](int index) {
        m_ayar.dpi = m_dpi->itemData(index).toInt();
        refresh();
    });
    row(QStringLiteral("dpi"), m_dpi);
    m_ratio = new QComboBox(content);
    m_ratio->setObjectName(QStringLiteral("yaziciRatio"));
    for (const double ratio : kYaziciRatios)
        m_ratio->addItem(QString::number(ratio) + u'x', ratio);
    connect(m_ratio, &QComboBox::activated, this,
            [this](int index) { m_ayar.pixelRatio = m_ratio->itemData(index).toDouble(); });
    row(QStringLiteral("pixel_ratio"), m_ratio);
    return section(QStringLiteral("cikti_kalitesi"), content);
}

QWidget *YaziciAyarlariPage::buildActions()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto *test = new QPushButton(yaziciGlyph(kYaziciPrinterIcon, widget::style::scheme().primary),
                                 Lang::txt(QStringLiteral("test_yazdir")), row);
    test->setObjectName(QStringLiteral("yaziciTest"));
    // The test runs with the settings as they stand on the page, saved or not.
    connect(test, &QPushButton::clicked, this,
            [this] { core::fireAndForget(testPrint(), "printer test"); });
    auto *save = new QPushButton(yaziciGlyph(kYaziciSaveIcon, widget::style::scheme().onPrimary),
                                 Lang::txt(QStringLiteral("kaydet")), row);
    save->setObjectName(QStringLiteral("yaziciKaydet"));
    save->setDefault(true);
    test->setStyleSheet(QStringLiteral("text-align: center;"));
    save->setStyleSheet(QStringLiteral("text-align: center;"));
    connect(save, &QPushButton::clicked, this, &YaziciAyarlariPage::save);
    layout->addWidget(test, 1);
    layout->addWidget(save, 1);
    // Kept so that refresh() and the running operations can disable and enable the two buttons.
    m_testButton = test;
    m_saveButton = save;
    return row;
}

// Switches the printer type in the working copy. The printers are fetched when there is no list
// yet, when the last listing gave none or when it was empty; coming back to a filled list does not
// query again.
void YaziciAyarlariPage::setTipi(YaziciTipi tipi)
{
    m_ayar.tipi = tipi;
    // Shows the system card first, so that the busy bar of a listing started below is visible.
    refresh();
    if (tipi == YaziciTipi::sistem && (!m_printers || m_printers->isEmpty()))
        core::fireAndForget(refreshPrinters(), "printer list");
}

// Fetches the system printers on a worker thread and then updates the card. The constructor,
// setTipi() and the refresh button all start it, and a call made while another is running returns
// at once.
QCoro::Task<> YaziciAyarlariPage::refreshPrinters()
{
    if (m_loadingPrinters)
        co_return;
    // The page can be closed during the wait; this pointer becomes null in that case, whereas
    // `this` would dangle.
    QPointer<YaziciAyarlariPage> self(this);
    m_loadingPrinters = true;
    m_refresh->setEnabled(false);
    m_listingBar->show();
    // The worker's lambda holds its own share of the printer service, so the service stays alive
    // until the listing ends even if the page is gone.
    std::shared_ptr<widget::DocumentPrinter> printer = widget::PrintSeams::shared();
    QFuture<std::optional<QList<widget::SystemPrinterInfo>>> listing =
        QtConcurrent::run([printer] { return printer->printers(); });
    std::optional<QList<widget::SystemPrinterInfo>> printers = co_await std::move(listing);
    // No member may be touched before this check, because the wait above may have outlasted the
    // page.
    if (!self)
        co_return;
    // No value means that the platform offers no list, which is different from an empty list;
    // refreshPrinterList() shows a separate message for each.
    m_printers = std::move(printers);
    // Stays set from now on, so a later listing leaves the previous list on screen under the busy
    // bar.
    m_listed = true;
    m_loadingPrinters = false;
    m_refresh->setEnabled(true);
    m_listingBar->hide();
    refreshPrinterList();
}

// Shows one of three states after a listing: unsupported, with a message and the name field;
// supported but empty, with another message and the same field; or filled, with just the combo.
void YaziciAyarlariPage::refreshPrinterList()
{
    if (!m_listed) {
        // Until the first listing ends only its bar shows.
        for (QWidget *part :
             {static_cast<QWidget *>(m_unsupported), static_cast<QWidget *>(m_noPrinter),
              static_cast<QWidget *>(m_printerBox), static_cast<QWidget *>(m_printerName)})
            part->hide();
        return;
    }
    const bool supported = m_printers.has_value();
    const bool listed = supported && !m_printers->isEmpty();
    m_refresh->setVisible(supported);
    m_unsupported->setVisible(!supported);
    m_noPrinter->setVisible(supported && !listed);
    m_printerBox->setVisible(listed);
    // Without a list, the name is typed; with an empty one too, so that a printer the service
    // does not list can still be named.
    m_printerName->setVisible(!listed);
    const QString chosen = m_ayar.sistemYaziciAdi.value_or(QString());
    // Setting an equal text would still move the cursor to the end, so the field is written only
    // when it differs.
    if (m_printerName->text() != chosen)
        m_printerName->setText(chosen);
    m_printerBox->clear();
    if (listed) {
        // -1 leaves the combo on its placeholder. This happens when no printer is chosen or the
        // chosen one is not in the list; the name in m_ayar is kept either way.
        int selected = -1;
        for (const widget::SystemPrinterInfo &printer : std::as_const(*m_printers)) {
            QString label = printer.name;
            if (printer.isDefault)
                label +=
                    QStringLiteral("  (") + Lang::txt(QStringLiteral("varsayilan_yazici")) + u')';
            // count() before the item is added is the index the item is about to get.
            if (printer.name == chosen)
                selected = m_printerBox->count();
            m_printerBox->addItem(label, printer.name);
        }
        // Needed even for -1, because Qt selects the first item by itself when a combo without a
        // placeholder is filled.
        m_printerBox->setCurrentIndex(selected);
    }
}

// Writes m_ayar into the widgets, leaving out host and port. It may run at any time after build(),
// also during a test print, and must not change m_ayar itself; the signal blockers below serve
// that rule.
void YaziciAyarlariPage::refresh()
{
    // button() returns null for an id that is not in the group, in which case the selection stays
    // as it was.
    if (QAbstractButton *segment = m_types->button(int(m_ayar.tipi)))
        segment->setChecked(true);
    m_systemSection->setVisible(m_ayar.tipi == YaziciTipi::sistem);
    m_tcpSection->setVisible(m_ayar.tipi == YaziciTipi::ipTermal);
    m_thermalSection->setVisible(m_ayar.tipi == YaziciTipi::ipTermal);
    if (m_ayar.tipi == YaziciTipi::sistem)
        refreshPrinterList();
    if (QAbstractButton *chip = m_papers->button(int(m_ayar.kagitBoyutu)))
        chip->setChecked(true);
    // These blockers last until the function returns, so the toggled handlers do not run for
    // values that come from m_ayar.
    const QSignalBlocker cutBlock(m_cut), drawerBlock(m_drawer), rasterBlock(m_raster);
    m_cut->setChecked(m_ayar.kesimYap);
    m_drawer->setChecked(m_ayar.cekmeceAc);
    m_raster->setChecked(m_ayar.useRaster);
    {
        const int feed = m_ayar.feedSatiri;
        // Without the block, a stored feed of 12 would be clamped to 8 by the slider's handler in
        // m_ayar as well, merely by showing the page.
        const QSignalBlocker block(m_feed);
        m_feed->setValue(std::clamp(feed, 0, 8));
        m_feedValue->setText(QString::number(std::clamp(feed, 0, 8)) + u' ' +
                             Lang::txt(QStringLiteral("satir")));
    }
    {
        const QSignalBlocker block(m_threshold);
        m_threshold->setValue(std::clamp(m_ayar.threshold, 0, 255));
        m_thresholdCaption->setText(Lang::txt(QStringLiteral("threshold_baslik")) +
                                    QStringLiteral(": ") + QString::number(m_ayar.threshold));
    }
    // No stored width selects the automatic entry at index 0. A width that is not offered gives -1
    // from findData(), so no entry is selected and the stored value remains.
    m_dotWidth->setCurrentIndex(m_ayar.maxDotWidth ? m_dotWidth->findData(*m_ayar.maxDotWidth) : 0);
    m_dpi->setCurrentIndex(m_dpi->findData(m_ayar.dpi));
    // Shown when the stored resolution is not in the list: 250 finds no entry, the index becomes
    // -1 and the combo reads "250".
    m_dpi->setPlaceholderText(QString::number(m_ayar.dpi));
    m_ratio->setCurrentIndex(m_ratio->findData(m_ayar.pixelRatio));
    // Follows the running flags and does not simply enable the buttons, so choosing another
    // resolution during a test does not release the test button early.
    m_saveButton->setEnabled(!m_saving);
    m_testButton->setEnabled(!m_testing);
    refreshBanner();
}

// Redraws the banner from m_ayar alone. The values set first describe the state without a printer;
// the two branches below replace them for the other types.
void YaziciAyarlariPage::refreshBanner()
{
    const widget::SchemeColors scheme = widget::style::scheme();
    QColor color = scheme.outline;
    widget::IconData glyph = kYaziciDisabledIcon;
    QString detail = Lang::txt(QStringLiteral("yazici_secilmedi"));
    if (m_ayar.tipi == YaziciTipi::sistem) {
        color = scheme.primary;
        glyph = kYaziciPrinterIcon;
        // Without a name the colour and icon of the system type still apply, while the text keeps
        // saying that no printer is chosen. A thermal printer without a host is handled the same
        // way.
        if (m_ayar.sistemYaziciAdi && !m_ayar.sistemYaziciAdi->isEmpty())
            detail = *m_ayar.sistemYaziciAdi;
    } else if (m_ayar.tipi == YaziciTipi::ipTermal) {
        color = scheme.secondary;
        glyph = kYaziciNetworkIcon;
        if (m_ayar.ipHost && !m_ayar.ipHost->isEmpty())
            detail = *m_ayar.ipHost + u':' + QString::number(m_ayar.ipPort) +
                     QStringLiteral(" · ") +
                     yaziciPaperKeys().text(widget::kagitBoyutuCode(m_ayar.kagitBoyutu));
    }
    const QString badge = yaziciTypeKeys().text(widget::yaziciTipiCode(m_ayar.tipi));
    // Upper case by the rules of the default locale: in Turkish "i" becomes "İ", where
    // QString::toUpper() would give "I".
    m_bannerBadge->setText(QLocale().toUpper(badge));
    m_bannerIcon->setPixmap(yaziciGlyph(glyph, color).pixmap(24, 24));
    // Two translucent shades of the type's colour, the lighter for the banner and the stronger for
    // the icon's tile.
    QColor tint = color;
    tint.setAlphaF(0.08);
    QColor tile = color;
    tile.setAlphaF(0.16);
    // The shades are written with HexArgb because the plain name() drops the alpha value, which
    // would paint both areas in the full colour. The badge uses the full colour with black or
    // white text on it.
    m_banner->setStyleSheet(
        QStringLiteral("#yaziciBanner{background:%1;border:1px solid %2;border-radius:10px;}"
                       "#yaziciBannerTile{background:%3;border-radius:8px;}"
                       "#yaziciBannerBadge{background:%4;color:%5;border-radius:6px;"
                       "padding:1px 8px;font-weight:bold;}")
            .arg(tint.name(QColor::HexArgb), color.name(), tile.name(QColor::HexArgb), color.name(),
                 yaziciOnColor(color).name()));
    // The tooltip holds the uncut text and is also the source from which eventFilter() cuts again,
    // so it must be set whenever the detail changes.
    m_bannerDetail->setToolTip(detail);
    // Before the first layout the label has no meaningful width; the floor of 120 keeps some text
    // until the resize event brings the real one.
    m_bannerDetail->setText(m_bannerDetail->fontMetrics().elidedText(
        detail, Qt::ElideRight, std::max(120, m_bannerDetail->width())));
}

bool YaziciAyarlariPage::eventFilter(QObject *watched, QEvent *event)
{
    // The detail line is cut to the width it has now.
    if (watched == m_bannerDetail && event->type() == QEvent::Resize)
        m_bannerDetail->setText(m_bannerDetail->fontMetrics().elidedText(
            m_bannerDetail->toolTip(), Qt::ElideRight, m_bannerDetail->width()));
    // The event is passed on and not consumed, so the label still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Takes a language key, while err() takes finished text, because error messages may have an
// exception's details appended.
void YaziciAyarlariPage::ok(const QString &key)
{
    widget::ToastLayer::of(this)->show(Lang::txt(key), widget::style::scheme().primary, 3000);
}

void YaziciAyarlariPage::err(const QString &text)
{
    // Errors also go to the log as warnings, since the toast disappears.
    qCWarning(lcYaziciAyarlari).noquote() << "[YaziciAyarlari]" << text;
    widget::ToastLayer::of(this)->show(text, widget::style::scheme().error, 3000);
}

// Takes host and port from their fields into m_ayar and stores the whole copy. The port is checked
// before anything is assigned, so a refused port leaves m_ayar and the stored settings unchanged.
void YaziciAyarlariPage::save()
{
    const QString host = m_host->text().trimmed();
    const int port = portFromText(m_port->text());
    // A TCP port has 16 bits: 70000 would be stored and reach port 4464.
    if (port < 1 || port > 65535) {
        err(Lang::txt(QStringLiteral("port_gecersiz")));
        return;
    }
    m_saving = true;
    m_saveButton->setEnabled(false);
    // An empty host is stored as no value, which the banner shows as no printer chosen.
    m_ayar.ipHost = host.isEmpty() ? std::nullopt : std::optional<QString>(host);
    m_ayar.ipPort = port;
    // If storing fails, m_ayar keeps the new values, so the user can press the button again
    // without entering them a second time.
    if (widget::YaziciAyarlariService::save(m_ayar))
        ok(QStringLiteral("kaydedildi"));
    else
        err(Lang::txt(QStringLiteral("kayit_basarisiz")));
    m_saving = false;
    m_saveButton->setEnabled(true);
    // Brings a new host or port into the banner, which does not follow the typing.
    refreshBanner();
}

// Prints a small test design on the selected printer and reports the outcome in a toast. Every
// branch leaves either a ready failure text or a success key, and the end of the function shows it
// and enables the button again.
QCoro::Task<> YaziciAyarlariPage::testPrint()
{
    QPointer<YaziciAyarlariPage> self(this);
    QElapsedTimer clock;
    clock.start();
    // A snapshot, because the user can go on changing settings during the wait and the page may
    // even be gone by then. After a wait the code reads this copy and not m_ayar.
    const YaziciAyarlari ayar = m_ayar;
    yaziciLog(QString(65, u'='));
    yaziciLog(QStringLiteral("_testPrint: BUTTON PRESSED"));
    yaziciLog(QStringLiteral("  tipi=%1 sistem=%2 ip=%3:%4 kagit=%5 dpi=%6 ratio=%7 kesim=%8 "
                             "feed=%9 cekmece=%10")
                  .arg(widget::yaziciTipiCode(ayar.tipi),
                       ayar.sistemYaziciAdi.value_or(QStringLiteral("null")),
                       ayar.ipHost.value_or(QStringLiteral("null")))
                  .arg(ayar.ipPort)
                  .arg(widget::kagitBoyutuCode(ayar.kagitBoyutu))
                  .arg(ayar.dpi)
                  .arg(ayar.pixelRatio)
                  .arg(ayar.kesimYap)
                  .arg(ayar.feedSatiri)
                  .arg(ayar.cekmeceAc));
    // The flag is what keeps a refresh() during the test from enabling the button again.
    m_testing = true;
    m_testButton->setEnabled(false);
    const QString json = testTasarimJson(ayar);
    yaziciLog(QStringLiteral("testJson built (%1 chars)").arg(json.size()));
    widget::ExportRequest request;
    request.dpi = ayar.dpi;
    request.pixelRatio = ayar.pixelRatio;
    // Supplies the value for the placeholder in the test design's message.
    request.parameters = {{QStringLiteral("mesaj"), QStringLiteral("TEST")}};
    request.tasarimJson = json;
    std::optional<QString> failure;
    std::optional<QString> success;
    // Exceptions from building or sending become a failure text here; if they escaped, the lines
    // below that enable the button would be skipped.
    try {
        if (ayar.tipi == YaziciTipi::yok) {
            failure = Lang::txt(QStringLiteral("yazici_tipi_secin"));
        } else if (ayar.tipi == YaziciTipi::ipTermal) {
            // Host and port come from the fields and not from the snapshot, so an address can be
            // tried before it is saved. Both are copied to locals before the wait.
            const QString host = m_host->text().trimmed();
            const int port = portFromText(m_port->text());
            if (host.isEmpty()) {
                yaziciLog(QStringLiteral("ip host bos → ABORT"));
                failure = Lang::txt(QStringLiteral("ip_host_gerekli"));
            } else if (port < 1 || port > 65535) {
                failure = Lang::txt(QStringLiteral("port_gecersiz"));
            } else {
                // Replaces the resolution set above for this branch; the system branch sends the
                // chosen one unchanged.
                request.dpi = widget::BiletExporter::thermalDpi(ayar.dpi);
                yaziciLog(QStringLiteral("calling BiletExporter.printEscPosOverTcp (%1:%2) …")
                              .arg(host)
                              .arg(port));
                QCoro::Task<bool> sending = widget::BiletExporter::printEscPosOverTcp(
                    request, widget::ThermalRequest::from(ayar), host, port, m_sendTimeout);
                // A send error arrives here as an exception, so the success key below is set only
                // when none was thrown.
                co_await std::move(sending);
                yaziciLog(QStringLiteral("printEscPosOverTcp OK (in %1 ms)").arg(clock.elapsed()));
                success = QStringLiteral("termal_test_basarili");
            }
        } else {
            // A name made of spaces counts as missing.
            const QString name = ayar.sistemYaziciAdi.value_or(QString()).trimmed();
            if (name.isEmpty()) {
                yaziciLog(QStringLiteral("sistem yazici secilmedi → ABORT"));
                failure = Lang::txt(QStringLiteral("yazici_secin"));
            } else {
                yaziciLog(QStringLiteral("calling BiletExporter.directPrintPdf …"));
                QCoro::Task<bool> printing = widget::BiletExporter::directPrintPdf(
                    self.data(), request, name, Lang::txt(QStringLiteral("test_yazdir")));
                // This route reports a failed print through its result as well as through
                // exceptions, so false needs a message of its own.
                const bool sent = co_await std::move(printing);
                yaziciLog(QStringLiteral("directPrintPdf returned: %1 (in %2 ms)")
                              .arg(sent ? QStringLiteral("true") : QStringLiteral("false"))
                              .arg(clock.elapsed()));
                if (sent)
                    success = QStringLiteral("yazici_test_basarili");
                else
                    failure = Lang::txt(QStringLiteral("yazici_test_basarisiz"));
            }
        }
    } catch (const widget::TcpSendError &error) {
        // TcpSendError gives its text through message(); other exceptions are read from what() as
        // UTF-8. Both get the same translated introduction.
        failure = Lang::txt(QStringLiteral("test_yazdirma_basarisiz")) + QStringLiteral(": ") +
                  error.message();
    } catch (const std::exception &error) {
        failure = Lang::txt(QStringLiteral("test_yazdirma_basarisiz")) + QStringLiteral(": ") +
                  QString::fromUtf8(error.what());
    }
    // Reached after success, failure and exceptions alike. It uses just locals and the guarded
    // pointer, so it may run after the page has been closed.
    yaziciLog(QStringLiteral("_testPrint finally (mounted=%1)")
                  .arg(self ? QStringLiteral("true") : QStringLiteral("false")));
    yaziciLog(QString(65, u'='));
    // From here on members are used, which requires the page to exist; if it was closed, the
    // outcome is left to the log.
    if (!self)
        co_return;
    if (failure)
        err(*failure);
    else if (success)
        ok(*success);
    m_testing = false;
    m_testButton->setEnabled(true);
}

QWidget *createYaziciAyarlariPage()
{
    // The page has no parent yet; the caller has to place it in a widget or delete it.
    return new YaziciAyarlariPage;
}

QList<core::ValueKeys> yaziciValueKeyTables()
{
    // Hands out copies of the same tables the page uses, so a caller sees exactly the codes and
    // keys shown here.
    return {yaziciTypeKeys(), yaziciPaperKeys()};
}

} // namespace brinvale
