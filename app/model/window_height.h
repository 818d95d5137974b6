#pragma once

// Window height for a bar count (1 to 6) with the time bar shown or hidden.
int windowHeightFor(int bars, bool timeBarHidden);
