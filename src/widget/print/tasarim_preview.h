#pragma once

#include "widget/print/tasarim_model.h"

#include <QWidget>

class QLabel;

namespace widget {

//! The preview of a design filled with its parameters. Embedded, it is only the rendered page;
//! otherwise the design's name is shown above it.
class PreviewDialog : public QWidget
{
    Q_OBJECT
public:
    PreviewDialog(TasarimModel design, bool embedded, TasarimParameters parameters,
                  QWidget *parent = nullptr);

    //! The design as drawn: given the parameters.
    const TasarimModel &design() const { return m_design; }
    bool isEmbedded() const { return m_title == nullptr; }
    //! The texts drawn, one per text or dynamic text layer that is not empty, in layer order.
    QStringList shownTexts() const;

private:
    TasarimModel m_design;
    QLabel *m_title = nullptr;
};

} // namespace widget
