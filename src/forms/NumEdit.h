#pragma once
// A single-line edit box for one number: plain digits while edited, the formatted number painted
// while not, typing filtered by the rules of NumEditTyping, and a range check on leaving.
#include "forms/NumEditText.h"

#include <QLineEdit>

#include <functional>
#include <optional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // The handler may set Key to 0 to keep it from the box.
    using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
    // The handler may change the character or set it to 0 to drop it.
    using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

    explicit TNumEdit(QWidget* AOwner = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment value);
    quint8 Decimals() const { return FDecimals; }
    void setDecimals(quint8 value);
    // Both 0: no range. Otherwise MinValue <= Value <= MaxValue on leaving the box.
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool value);
    // Always read from the text.
    double Value() const;
    void setValue(double value);

    // The separators numbers are read and written with; the workstation's unless set.
    numedit::Separators separators() const {
        return m_separators.value_or(numedit::Separators::workstation());
    }
    void setSeparators(const numedit::Separators& separators) { m_separators = separators; }

    // What the box shows: the raw text while it has focus, else the number it paints.
    QString displayedText() const;
    // Left edge of the painted number inside the box.
    static int textLeft(TAlignment alignment, const QRect& client, int textWidth, int leftMargin);

    // Every handler runs through the application's event dispatcher.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnOutOfRange;

signals:
    // The system beep sounded for a refused character or a value out of range.
    void beeped();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool CheckRange();
    // Where the painted number starts inside the contents rectangle, as the box's own text does.
    int TextMargin() const;
    void KeyPress(QKeyEvent* event, QChar typed);
    void Beep();
    void selectAllIfFocused();
    QString paintedText() const;

    TAlignment FAlignment = TAlignment::taRightJustify;
    quint8 FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    std::optional<numedit::Separators> m_separators;
    // Entered and not yet left: a switch to another window and back is no new visit of the box.
    bool m_entered = false;
    bool m_focusedByMouse = false;
};
