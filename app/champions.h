// The champions: the ranking of the player slots by story level, and the
// table of the ten best story scores in "adchampions.psv".
#pragma once

#include "platform/text.h"

// Champions dialog, ranks 1 to 9: the names.
extern Text gRankName[17];
// Champions dialog: the story levels by rank, -1 for an empty rank.
extern int gRankLevel[17];
// Champions dialog: the story points by rank.
extern int gRankPoints[17];
// Champions table, ranks 1 to 10: the scores.
extern int gChampPoints[16];
// Champions table: the level stored with each score.
extern int gChampLevel[16];
// Champions table: the names.
extern Text gChampName[16];
// Rank found by the last insertion into the champions table, 0 for none.
extern int gChampRank;

// Ranks the nine slots by story level into gRankName, gRankLevel, gRankPoints.
int build_champion_list();
int loadchampions();
int reset_champions();
// Inserts the current player by story points and writes the table.
int checkchampions(int sp);
int champions_save();
