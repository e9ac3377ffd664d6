#pragma once

#include "page/manager.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace media {

//! The kind of a stored file, told by the ending of its address.
enum class FileType { image, pdf, video, document, unknown };

//! The kind of an address: none for an empty one; otherwise a case-blind suffix test on the
//! whole text, so a query or fragment after the name makes it `unknown`.
std::optional<FileType> fileTypeOf(const QString &url);

//! How a document card tells the office format.
struct DocumentFormat
{
    QString label; //!< "Word", "Excel", "PowerPoint", "Text"
    QColor accent;
    QString iconName; //!< Material icon name
};

//! The office format of a document address; none for any other address.
std::optional<DocumentFormat> documentFormatOf(const QString &url);

//! A compact preview tile for one stored file that opens the file's viewer when tapped: the
//! picture dialog, the video dialog or the PDF page. It downloads nothing itself.
//! The kind is worked out once, when the tile is first shown; a later `setUrl` changes the
//! address but not the kind.
class FileView : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit FileView(QString url = {}, std::optional<int> width = {},
                      std::optional<int> height = {}, QWidget *parent = nullptr);

    QString url() const { return m_url; }
    //! Rebuilds the tile for another address; the kind stays the one first worked out.
    void setUrl(const QString &url);
    //! The kind worked out when first shown; none before, or when the address was empty then.
    std::optional<FileType> kind() const { return m_kind; }
    //! The tile shown now (null before the first show).
    QWidget *tile() const { return m_tile; }
    //! What a tap does: opens the viewer of the kind, or nothing.
    void openViewer();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    QCoro::Task<> openPictureDialog();
    QCoro::Task<> openVideoDialog();
    QCoro::Task<> openPdfPage();

    QString m_url;
    std::optional<int> m_width;
    std::optional<int> m_height;
    bool m_shown = false;
    std::optional<FileType> m_kind;
    QWidget *m_tile = nullptr;
};

//! A view that pans (drag) and zooms (wheel, pinch) its one content widget between half and
//! five times its own size; a double click returns to the start.
class PanZoomView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double minScale = 0.5;
    static constexpr double maxScale = 5.0;

    explicit PanZoomView(QWidget *content, QWidget *parent = nullptr);
    double scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    //! Zooms to `scale` (clamped) keeping the point `anchor` of the view where it is.
    void zoomTo(double scale, QPointF anchor);
    QWidget *content() const { return m_content; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void place();

    QWidget *m_content;
    double m_scale = 1;
    QPointF m_offset;
    QPointF m_dragFrom;
};

} // namespace media
