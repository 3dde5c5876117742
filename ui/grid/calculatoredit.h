// SPDX-License-Identifier: MIT
#pragma once

#include "ui/grid/inplaceedit.h"

class CalculatorPopup;

// The in-place editor of a number row. It takes typed characters as NumberTyping says:
// only when the text would still be a number or the start of one, a typed full stop or
// comma as the user's decimal separator. Its drop-down button opens a calculator whose result
// becomes the editor text.
class CalculatorEdit : public InplaceEdit {
    Q_OBJECT

public:
    CalculatorEdit(const kestrun::RegionalSettings &settings, QWidget *parent);

    void showPopup() override;
    CalculatorPopup *calculatorPopup() const { return m_popup; }

protected:
    bool filterKeyPress(QKeyEvent *event) override;

private:
    void takeResult(double result);

    CalculatorPopup *m_popup = nullptr;
};
