#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>

class QSlider;

namespace brinvale {

//! A rounded pill with a label; a 2-pixel frame in the primary colour marks it selected.
class TextColorChip : public QAbstractButton
{
    Q_OBJECT
public:
    TextColorChip(const QString &label, const QColor &background, const QColor &textColor,
                  QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QColor m_textColor;
    bool m_selected = false;
};

//! Chooses a home button's background on a hue, saturation and brightness model, and white or
//! black for its icon and label. Closes itself before it calls back; closed any other way it
//! calls nothing.
class ColorPickerDialog : public QDialog
{
    Q_OBJECT
public:
    //! The hues of the swatch row, in degrees, in order.
    static const QList<int> &swatchHues();

    //! `initial` none: the button has no colour of its own (hue 200, saturation 0.7,
    //! brightness 0.8). `onChoose` receives the background and the text colour texts.
    ColorPickerDialog(QWidget *parent, const QString &title, const std::optional<QColor> &initial,
                      bool whiteText, std::function<void(QString, QString)> onChoose,
                      std::function<void()> onReset);

    qreal hue() const { return m_hue; }
    qreal saturation() const { return m_saturation; }
    qreal brightness() const { return m_brightness; }
    bool whiteText() const { return m_whiteText; }
    //! Sets the hue only, as a swatch does.
    void setHue(qreal hue);
    //! The colour of the current hue, saturation and brightness.
    QColor currentColor() const;
    //! The swatches marked now: those within 8 degrees of the hue, not wrapping round 360.
    QList<int> markedSwatches() const;

    QAbstractButton *swatch(int hue) const;
    TextColorChip *whiteChip() const { return m_white; }
    TextColorChip *blackChip() const { return m_black; }
    QSlider *saturationSlider() const { return m_saturationSlider; }
    QSlider *brightnessSlider() const { return m_brightnessSlider; }
    QAbstractButton *saveButton() const { return m_save; }
    QAbstractButton *resetButton() const { return m_reset; }
    QWidget *preview() const { return m_preview; }

private:
    void refresh();

    QString m_title;
    qreal m_hue = 200;
    qreal m_saturation = 0.7;
    qreal m_brightness = 0.8;
    bool m_whiteText = true;
    std::function<void(QString, QString)> m_onChoose;
    std::function<void()> m_onReset;

    QWidget *m_preview = nullptr;
    QList<QAbstractButton *> m_swatches;
    TextColorChip *m_white = nullptr;
    TextColorChip *m_black = nullptr;
    QSlider *m_saturationSlider = nullptr;
    QSlider *m_brightnessSlider = nullptr;
    QAbstractButton *m_save = nullptr;
    QAbstractButton *m_reset = nullptr;
};

} // namespace brinvale
