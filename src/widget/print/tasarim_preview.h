#pragma once

// The preview of a design as it will print, and its export: PNG, JPEG or a one-page PDF saved
// through the save dialog, or a printout through the print dialog, at a chosen resolution and
// pixel ratio. Everything exported is made by BiletExporter from the page the renderer draws, so
// the file is what the preview shows. The settings live as long as the dialog (300 dpi, 1x, JPEG
// quality 92, PNG in the PDF at every opening). "[PreviewDialog] " lines go to the category
// stravon.print.preview.

#include "widget/print/tasarim_model.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QAbstractButton;

namespace widget {

class BusySpinner;

//! Shows the save dialog for a file of type `extension` (without the dot) named
//! `suggestedName`, appends "." + extension to a chosen path that does not end in it (letter
//! case aside) and writes `bytes` there, replacing a file (the dialog, or for an appended
//! extension a confirmation, asked first) and flushed before it completes. The path written;
//! none when the user cancelled. Throws std::runtime_error when the file cannot be written.
QCoro::Task<std::optional<QString>> savePlatformFile(QPointer<QWidget> context, QByteArray bytes,
                                                     QString extension, QString suggestedName);

//! Where tests answer the save dialog: given the suggested file name and the extension, the
//! path chosen, or none for a cancel. Unset: the system's save dialog.
using SavePathChooser =
    std::function<std::optional<QString>(const QString &suggestedName, const QString &extension)>;
void setSavePathChooser(SavePathChooser chooser);

//! A design's preview. Embedded, it is only the rendered page (the member card's dialog shows
//! it so); otherwise a header with the design's name and size, the page scaled into the
//! available space, the output settings and the export and print buttons.
class PreviewDialog : public QWidget
{
    Q_OBJECT
public:
    enum class ExportFormat { png, jpeg, pdf };

    //! The dialog's values for `design` filled with `parameters`.
    PreviewDialog(TasarimModel design, bool embedded, TasarimParameters parameters,
                  QWidget *parent = nullptr);
    ~PreviewDialog() override;

    //! Opens the dialog for `design` (not embedded) as a modal window over `context`'s window,
    //! at most 1100 × 760; completes when it closes.
    static QCoro::Task<> show(QPointer<QWidget> context, TasarimModel design);
    using QWidget::show;

    //! The design as drawn: given the parameters.
    const TasarimModel &design() const { return m_design; }
    bool isEmbedded() const { return m_embedded; }
    //! The texts drawn, one per text or dynamic text layer that is not empty, in layer order.
    QStringList shownTexts() const;

    int dpi() const { return m_dpi; }
    double pixelRatio() const { return m_pixelRatio; }
    int jpegQuality() const { return m_jpegQuality; }
    bool useJpegInPdf() const { return m_useJpegInPdf; }
    //! An export or a print is running; the four buttons are disabled meanwhile.
    bool isBusy() const { return m_busy; }
    //! The scale of the page shown at the last layout (1 before the first).
    double previewScale() const { return m_previewScale; }

    //! The output's pixel size: the page at dpi ÷ 25.4 pixels per millimetre × ratio, rounded.
    static QSize outputSize(const TasarimModel &design, int dpi, double pixelRatio);
    //! Its memory as 4 bytes a pixel, in megabytes.
    static double estimatedMegabytes(QSize pixels);
    //! Above 250 MB: the size line turns to the error colour and a warning shows.
    static bool isHighResolution(QSize pixels);
    //! "(" + the translated name of a listed resolution + ")"; empty for any other.
    static QString dpiLabel(int dpi);
    //! The suggested file name: safeName of the design's name, "_", dpi, "dpi.", extension.
    static QString exportFileName(const TasarimModel &design, int dpi, ExportFormat format);
    static QString extension(ExportFormat format);

    //! Exports in `format` at the current settings and offers the file for saving.
    QCoro::Task<> exportAs(ExportFormat format);
    //! Prints at the current settings through the print dialog.
    QCoro::Task<> print();

signals:
    //! The close button was pressed.
    void closeRequested();

private:
    void buildFull(QWidget *page);
    QWidget *buildSettings();
    QWidget *buildButtons();
    void setDpi(int dpi);
    void setBusy(bool busy);
    //! The size line, the warning and the drop-downs follow the settings.
    void refresh();
    void error(const QString &message);

    TasarimModel m_design;
    bool m_embedded;
    int m_dpi = 300;
    double m_pixelRatio = 1.0;
    int m_jpegQuality = 92;
    bool m_useJpegInPdf = false;
    double m_previewScale = 1.0;
    bool m_busy = false;

    QLabel *m_title = nullptr;
    QLabel *m_sizeLine = nullptr;
    QLabel *m_warning = nullptr;
    QComboBox *m_dpiBox = nullptr;
    QLineEdit *m_dpiField = nullptr;
    QComboBox *m_ratioBox = nullptr;
    QSlider *m_quality = nullptr;
    QLabel *m_qualityValue = nullptr;
    QCheckBox *m_jpegInPdf = nullptr;
    BusySpinner *m_spinner = nullptr;
    QList<QAbstractButton *> m_buttons;
    QWidget *m_pageView = nullptr;
};

} // namespace widget
