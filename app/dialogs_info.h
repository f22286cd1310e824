// The read-only dialogs: credits (101), champions (111) and the map help (112).
#pragma once

int popup_credits();
int popup_champions();
int popup_helproadmap();
