#pragma once

// The workstation's printer settings page: the printer designs go to (a system printer, a
// network thermal printer or none), its tuning, and a test page printed with the settings as they
// stand on the screen. The page edits a copy of the stored record; only saving replaces the
// record printing uses, so unsaved changes never print. A test print sends to the host and port
// typed, saved or not; its success says the page was sent, never that it printed.

#include "core/i18n/value_keys.h"
#include "widget/print/printing_entry.h"
#include "widget/print/yazici_ayarlari.h"

#include <QCoroTask>
#include <QWidget>
#include <chrono>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace brinvale {

class YaziciAyarlariPage final : public QWidget
{
    Q_OBJECT
public:
    explicit YaziciAyarlariPage(QWidget *parent = nullptr);
    ~YaziciAyarlariPage() override;

    //! The record as edited (host and port reach it on saving).
    const widget::YaziciAyarlari &ayar() const { return m_ayar; }
    bool isSaving() const { return m_saving; }
    bool isTesting() const { return m_testing; }

    //! The test page's design for `ayar`, as JSON text: on a thermal printer as wide as its paper
    //! (58 or 80 mm) and 60 high, else 80 × 50; a title, the message "{{mesaj}}" and a QR code.
    static QString testTasarimJson(const widget::YaziciAyarlari &ayar);
    //! The port typed: a whole number, 9100 when the field holds none (also too many digits).
    static int portFromText(const QString &text);

    //! Stores the settings: the host and port fields first. Refuses a port outside 1-65535.
    void save();
    //! Prints the test page with the settings on the screen.
    QCoro::Task<> testPrint();
    //! Lists the system printers again, off the interface thread (a printing service may be
    //! slow to answer); the refresh button is off and a bar runs meanwhile.
    QCoro::Task<> refreshPrinters();
    bool isLoadingPrinters() const { return m_loadingPrinters; }

    //! How long a test print waits for the thermal printer's connection (10 s).
    void setSendTimeout(std::chrono::milliseconds timeout) { m_sendTimeout = timeout; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *section(const QString &titleKey, QWidget *content, QWidget *trailing = nullptr);
    QWidget *buildBanner();
    QWidget *buildTypeSection();
    QWidget *buildSystemSection();
    QWidget *buildTcpSection();
    QWidget *buildThermalSection();
    QWidget *buildQualitySection();
    QWidget *buildActions();
    void setTipi(widget::YaziciTipi tipi);
    //! Every control shows the record; sections follow the type.
    void refresh();
    void refreshBanner();
    void refreshPrinterList();
    void ok(const QString &key);
    void err(const QString &text);

    widget::YaziciAyarlari m_ayar;
    bool m_saving = false;
    bool m_testing = false;
    bool m_loadingPrinters = false;
    //! A listing has ended at least once.
    bool m_listed = false;
    //! None: this machine cannot list its printers.
    std::optional<QList<widget::SystemPrinterInfo>> m_printers;
    std::chrono::milliseconds m_sendTimeout;

    QWidget *m_bannerTile = nullptr;
    QLabel *m_bannerIcon = nullptr;
    QLabel *m_bannerBadge = nullptr;
    QLabel *m_bannerDetail = nullptr;
    QWidget *m_banner = nullptr;
    QButtonGroup *m_types = nullptr;
    QWidget *m_systemSection = nullptr;
    QWidget *m_tcpSection = nullptr;
    QWidget *m_thermalSection = nullptr;
    QAbstractButton *m_refresh = nullptr;
    QWidget *m_listingBar = nullptr;
    QLabel *m_unsupported = nullptr;
    QLabel *m_noPrinter = nullptr;
    QComboBox *m_printerBox = nullptr;
    QLineEdit *m_printerName = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QButtonGroup *m_papers = nullptr;
    QCheckBox *m_cut = nullptr;
    QSlider *m_feed = nullptr;
    QLabel *m_feedValue = nullptr;
    QCheckBox *m_drawer = nullptr;
    QCheckBox *m_raster = nullptr;
    QComboBox *m_dotWidth = nullptr;
    QLabel *m_thresholdCaption = nullptr;
    QSlider *m_threshold = nullptr;
    QComboBox *m_dpi = nullptr;
    QComboBox *m_ratio = nullptr;
    QAbstractButton *m_testButton = nullptr;
    QAbstractButton *m_saveButton = nullptr;
};

//! The page as the system home opens it.
QWidget *createYaziciAyarlariPage();

//! The stored values the page shows through catalogue keys: the printer type, the paper.
QList<core::ValueKeys> yaziciValueKeyTables();

} // namespace brinvale
