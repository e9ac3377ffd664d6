#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QSvgRenderer;

namespace widget {

//! A QR code of a text, drawn as the largest square that fits the space its parent gives it.
//! The code is an SVG image of 200 by 200 units without caption, made again whenever the text
//! changes.
class QrImage : public QWidget
{
    Q_OBJECT
public:
    explicit QrImage(const QString &data = {}, QWidget *parent = nullptr);
    ~QrImage() override;

    QString data() const { return m_data; }
    //! Encodes `data` afresh; the view repaints.
    void setData(const QString &data);
    //! The SVG document now drawn; empty when the text is empty or too long for a QR code.
    QByteArray svg() const { return m_svg; }

    //! The SVG document of `data` (UTF-8, byte mode, with a quiet zone of four modules), 200 by
    //! 200 units; empty when `data` is empty or does not fit in the largest QR code.
    static QByteArray encodeSvg(const QString &data);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_data;
    QByteArray m_svg;
    QSvgRenderer *m_renderer = nullptr;
};

} // namespace widget
