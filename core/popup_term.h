#pragma once
// The terms-and-privacy page of the loading panel: a self-animating popup, nothing more.
#include "foundation/popup_ui.h"

class PopupTerm : public Plimo::PopUp::PopupUI<PopupTerm> {};
