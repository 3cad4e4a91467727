#pragma once

class QWidget;

namespace navelo {

// Makes Enter behave as Tab inside `screen`: the focus goes to the next
// control and the key is swallowed, except in multi-line text fields, where
// Enter makes a new line, and on a button, which Enter presses. One call per
// screen; controls added later are covered too. Windows opened from the
// screen keep their own Enter.
void instalarEnterComoTab(QWidget *screen);

} // namespace navelo
