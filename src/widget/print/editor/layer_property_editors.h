#pragma once

// The property editors of the six layer kinds, shown in the design editor's properties panel.
// Each edits its layer in place and calls `onChanged` after every change; it updates its own
// controls where they stand, so the field being typed in is never rebuilt.

#include "widget/print/tasarim_layers.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

namespace widget {

//! A number field: whole numbers without decimals (14), others with two (1.20); a comma reads
//! as a point; text that is no number changes nothing. While it is typed in, a text that reads
//! as the value stays as typed ("12," of "12,5"); it takes the formatted form when typing ends.
class DesignNumberField : public QLineEdit
{
    Q_OBJECT
public:
    DesignNumberField(double value, std::function<void(double)> onChanged,
                      QWidget *parent = nullptr);
    //! "14" or "1.20".
    static QString format(double value);
    //! The number of a typed text, commas read as points.
    static std::optional<double> parse(const QString &text);
    void setValue(double value);

private:
    double m_value;
    std::function<void(double)> m_onChanged;
};

//! The editor of a layer: its kind's own properties. `layer` must outlive the editor (the
//! properties panel builds a new editor for another layer). Null for a kind without one.
QWidget *buildLayerPropertyEditor(LayerBase &layer, std::function<void()> onChanged,
                                  const QList<DynamicParameter> &availableParameters,
                                  QWidget *parent = nullptr);

} // namespace widget
