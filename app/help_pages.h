// The help dialog (447) and its pages.
#pragma once

int popup_help();
