#pragma once
// A small scenario the selection's window tests share: structures FACT (20,10) Greece and POWR
// (30,10) USSR; units 2TNK (10,5) Greece with the trigger "alarm" and 3TNK (15,5) USSR; infantry E1
// (4,7) Greece; terrain T01 (20,15); waypoint 0 (80,15); cell trigger "alarm" (104,7); triggers
// "alarm" and "boom".

namespace guitest {

inline const char* const SmallSelectionText =
    "[Basic]\r\nName=Small\r\nPlayer=Greece\r\n"
    "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=60\r\nHeight=60\r\n"
    "[Waypoints]\r\n0=2000\r\n"
    "[Greece]\r\nAllies=Greece\r\n"
    "[TERRAIN]\r\n1940=T01\r\n"
    "[STRUCTURES]\r\n0=Greece,FACT,256,1300,0,None,1,0\r\n1=USSR,POWR,128,1310,0,None,0,0\r\n"
    "[UNITS]\r\n0=Greece,2TNK,256,650,64,Guard,alarm\r\n1=USSR,3TNK,128,655,128,Hunt,None\r\n"
    "[INFANTRY]\r\n0=Greece,E1,256,900,1,Guard,0,None\r\n"
    "[CellTriggers]\r\n1000=alarm\r\n"
    "[Trigs]\r\nalarm=0,2,0,0,1,-1,0,0,-1,0,4,-1,-1,-1,0,-1,-1,-1\r\n"
    "boom=0,2,0,0,1,-1,0,0,-1,0,4,-1,-1,-1,0,-1,-1,-1\r\n";

}  // namespace guitest
