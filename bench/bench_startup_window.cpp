// The baseline of bench_startup: a plain Qt window that draws about what the client's signed-in
// first screen draws, with the same fonts, and nothing behind it. A navigation list of fourteen
// rows, each an icon glyph and a label; an app bar with a title and three icon buttons; a grid
// of nine buttons; a side panel of texts in the regular, semibold and bold faces. The family is
// Open Sans and the glyphs come from the Material Icons TrueType file, registered and drawn as
// the client registers and draws it. It writes "first screen shown" to standard error at the
// window's first paint and quits, as the client does with --exit-at-first-screen.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

namespace {

class FirstPaint final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            std::fprintf(stderr, "first screen shown\n");
            std::fflush(stderr);
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_seen = false;
};

QString iconFamily()
{
    // Registered once the system's fonts are listed, as the client does, so that the TrueType
    // file and not the package's WOFF2 copy (listed after it) is the one drawn.
    QFontDatabase::families();
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QStringLiteral("Material Icons") : families.constFirst();
}

//! One icon glyph drawn at `size` pixels.
QIcon glyph(const QString &family, char16_t codePoint, int size, const QColor &color)
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(family);
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(codePoint)));
    return QIcon(pixmap);
}

QLabel *text(const QString &content, int pixelSize, QFont::Weight weight)
{
    auto *label = new QLabel(content);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QFont base(QStringLiteral("Open Sans"));
    base.setPixelSize(14);
    QApplication::setFont(base);
    const QString icons = iconFamily();
    const QColor ink(0x37, 0x47, 0x4f);

    QMainWindow window;
    auto *central = new QWidget;
    auto *columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    auto *navigation = new QListWidget;
    navigation->setFixedWidth(240);
    navigation->setIconSize(QSize(22, 22));
    navigation->setFrameShape(QFrame::NoFrame);
    const struct
    {
        char16_t icon;
        const char *label;
    } rows[] = {{0xe88a, "Ana Sayfa"},     {0xe7fd, "Müşteriler"}, {0xe8f9, "Abonelikler"},
                {0xe227, "Finans"},        {0xe8cc, "Market"},     {0xe0af, "Muhasebe"},
                {0xeb43, "Antrenman"},     {0xe56c, "Diyetisyen"}, {0xe916, "Randevular"},
                {0xe32a, "Geçiş Kontrol"}, {0xe0b7, "Mesajlar"},   {0xe7f4, "Bildirimler"},
                {0xe85c, "Raporlar"},      {0xe8b8, "Ayarlar"}};
    for (const auto &row : rows)
        new QListWidgetItem(glyph(icons, row.icon, 22, ink), QString::fromUtf8(row.label),
                            navigation);
    navigation->setCurrentRow(0);
    columns->addWidget(navigation);

    auto *middle = new QWidget;
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto *appBar = new QWidget;
    appBar->setFixedHeight(56);
    auto *barLayout = new QHBoxLayout(appBar);
    barLayout->addWidget(text(QStringLiteral("Demo Spor Kulübü"), 18, QFont::DemiBold), 1);
    for (char16_t icon : {u'\ue8b6', u'\ue7f4', u'\ue853'}) {
        auto *button = new QToolButton;
        button->setIcon(glyph(icons, icon, 24, ink));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        barLayout->addWidget(button);
    }
    middleLayout->addWidget(appBar);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(16);
    const char *buttons[] = {"Yeni Müşteri",  "Paket Satışı", "Tahsilat",
                             "Market Satışı", "Geçişler",     "Randevu",
                             "Kasa",          "Raporlar",     "Mesaj Gönder"};
    for (int i = 0; i < 9; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(buttons[i]));
        button->setMinimumHeight(96);
        grid->addWidget(button, i / 3, i % 3);
    }
    middleLayout->addLayout(grid);
    middleLayout->addStretch(1);
    columns->addWidget(middle, 1);

    auto *side = new QWidget;
    side->setFixedWidth(300);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(text(QStringLiteral("Son Geçişler"), 16, QFont::Bold));
    for (int i = 0; i < 6; ++i) {
        sideLayout->addWidget(
            text(QStringLiteral("Üye %1 Yılmaz").arg(i + 1), 14, QFont::DemiBold));
        sideLayout->addWidget(
            text(QStringLiteral("Turnike 1 · 09:%1 · Aylık üyelik, kalan 12 gün").arg(10 + i * 7),
                 12, QFont::Normal));
    }
    sideLayout->addStretch(1);
    columns->addWidget(side);

    window.setCentralWidget(central);
    window.resize(1366, 768);
    FirstPaint report;
    window.installEventFilter(&report);
    window.show();
    return QApplication::exec();
}
