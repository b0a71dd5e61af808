<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_TW">
<context>
    <name>ReviewPanel</name>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>Alternatives of the next move:</source>
        <translation>Alternatives of the next move:</translation>
    </message>
    <message>
        <source>Black: %1</source>
        <translation>Black: %1</translation>
    </message>
    <message>
        <source>White: %1</source>
        <translation>White: %1</translation>
    </message>
    <message>
        <source>Result: %1</source>
        <translation>Result: %1</translation>
    </message>
    <message>
        <source>Event: %1</source>
        <translation>Event: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Rule: %1</source>
        <translation>Rule: %1</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Opening: %1 (%2)</source>
        <translation>Opening: %1 (%2)</translation>
    </message>
    <message>
        <source>no move</source>
        <translation>no move</translation>
    </message>
</context>
<context>
    <name>about::Form_Info</name>
    <message>
        <source>本程式主要是開啟『Bowerstone』軟體所儲存之棋譜資料檔，提供棋局競賽逐步過程與將棋子順序編號，且提供畫面列印、複製及儲存成圖檔等功能。</source>
        <translation>Opens Bowerstone&apos;s game records, numbers the stones in playing order, and prints, copies or saves the board.</translation>
    </message>
    <message>
        <source>製作動機：為方便作者本人可列印對戰棋局順序以供觀摩及其他用途，例如圖檔可供編輯排版註解或網路內容應用。</source>
        <translation>Made so that its author could print games for study; the pictures also serve for layouts, notes and the web.</translation>
    </message>
    <message>
        <source>本軟體為免付費自由使用軟體〈Freeware〉，如您發現有任何問題，歡迎提供訊息給作者。</source>
        <translation>Freeware. Found a problem? Please tell the author.</translation>
    </message>
    <message>
        <source>作者：</source>
        <translation>Author: </translation>
    </message>
</context>
<context>
    <name>app::CommandLine</name>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</source>
        <translation>--%1 takes a whole number from %2 to %3, not &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not &quot;%2&quot;.</source>
        <translation>--%1 takes png, svg, pdf, bmp, gif, sgf or psq, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 takes on or off, not &quot;%2&quot;.</source>
        <translation>--%1 takes on or off, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>--%1 takes a number from 0.1 to %2, not &quot;%3&quot;.</source>
        <translation>--%1 takes a number from 0.1 to %2, not &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Usage: </translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>Exports the records given as pictures of TYPE (png, svg, pdf, bmp or gif) or as records (sgf or psq) and shows no window.</source>
        <translation>Exports the records given as pictures of TYPE (png, svg, pdf, bmp or gif) or as records (sgf or psq) and shows no window.</translation>
    </message>
    <message>
        <source>Writes the picture of the single record to PATH.</source>
        <translation>Writes the picture of the single record to PATH.</translation>
    </message>
    <message>
        <source>Writes one picture per record below DIR, mirroring the directories given.</source>
        <translation>Writes one picture per record below DIR, mirroring the directories given.</translation>
    </message>
    <message>
        <source>Give --export-filename or --export-dir, not both.</source>
        <translation>Give --export-filename or --export-dir, not both.</translation>
    </message>
    <message>
        <source>Replaces pictures that exist already.</source>
        <translation>Replaces pictures that exist already.</translation>
    </message>
    <message>
        <source>Shows the position after move N (default: the last move).</source>
        <translation>Shows the position after move N (default: the last move).</translation>
    </message>
    <message>
        <source>Numbers move K as 1 and shows the stones before it without numbers.</source>
        <translation>Numbers move K as 1 and shows the stones before it without numbers.</translation>
    </message>
    <message>
        <source>Shows the stones without numbers.</source>
        <translation>Shows the stones without numbers.</translation>
    </message>
    <message>
        <source>Marks the stone of the last move shown with a red ring.</source>
        <translation>Marks the stone of the last move shown with a red ring.</translation>
    </message>
    <message>
        <source>Shows the row numbers and column letters (on or off; default on).</source>
        <translation>Shows the row numbers and column letters (on or off; default on).</translation>
    </message>
    <message>
        <source>Draws S times as large (1: the window&apos;s pixels; svg and pdf: the nominal size).</source>
        <translation>Draws S times as large (1: the window&apos;s pixels; svg and pdf: the nominal size).</translation>
    </message>
    <message>
        <source>Makes a series of diagrams of M moves each, each numbered from 1 (NAME-1, NAME-2, ...).</source>
        <translation>Makes a series of diagrams of M moves each, each numbered from 1 (NAME-1, NAME-2, ...).</translation>
    </message>
    <message>
        <source>With --export-type=gif: one frame per move, looping.</source>
        <translation>With --export-type=gif: one frame per move, looping.</translation>
    </message>
    <message>
        <source>The animation&apos;s first frame shows the position after move N (default 0).</source>
        <translation>The animation&apos;s first frame shows the position after move N (default 0).</translation>
    </message>
    <message>
        <source>The animation&apos;s last frame shows the position after move N (default: the last).</source>
        <translation>The animation&apos;s last frame shows the position after move N (default: the last).</translation>
    </message>
    <message>
        <source>How often the animation plays (0: for ever, the default).</source>
        <translation>How often the animation plays (0: for ever, the default).</translation>
    </message>
    <message>
        <source>Milliseconds each frame of the animation shows (default 600).</source>
        <translation>Milliseconds each frame of the animation shows (default 600).</translation>
    </message>
    <message>
        <source>Shows each frame of the animation as long as the record&apos;s move took.</source>
        <translation>Shows each frame of the animation as long as the record&apos;s move took.</translation>
    </message>
    <message>
        <source>Exports N records at a time (default: one per processor core).</source>
        <translation>Exports N records at a time (default: one per processor core).</translation>
    </message>
    <message>
        <source>Prints nothing but failures.</source>
        <translation>Prints nothing but failures.</translation>
    </message>
    <message>
        <source>Writes the final position as a PNG scaled to fit N x N pixels, replacing the output.</source>
        <translation>Writes the final position as a PNG scaled to fit N x N pixels, replacing the output.</translation>
    </message>
    <message>
        <source>Viewer for five-in-a-row game records.</source>
        <translation>Viewer for five-in-a-row game records.</translation>
    </message>
    <message>
        <source>The game record to open (.grd); with --export-type, the records and directories of records to export.</source>
        <translation>The game record to open (.grd); with --export-type, the records and directories of records to export.</translation>
    </message>
    <message>
        <source>--%1 needs --%2.</source>
        <translation>--%1 needs --%2.</translation>
    </message>
    <message>
        <source>Give the records to export.</source>
        <translation>Give the records to export.</translation>
    </message>
    <message>
        <source>--animate needs --export-type=gif.</source>
        <translation>--animate needs --export-type=gif.</translation>
    </message>
    <message>
        <source>--%1 needs --animate.</source>
        <translation>--%1 needs --animate.</translation>
    </message>
    <message>
        <source>--animate shows every move; use --move-from and --move-to.</source>
        <translation>--animate shows every move; use --move-from and --move-to.</translation>
    </message>
    <message>
        <source>--move-to must not come before --move-from.</source>
        <translation>--move-to must not come before --move-from.</translation>
    </message>
    <message>
        <source>--thumbnail-size needs --export-type=png.</source>
        <translation>--thumbnail-size needs --export-type=png.</translation>
    </message>
    <message>
        <source>--thumbnail-size sets the size; give no --scale or --moves-per-diagram.</source>
        <translation>--thumbnail-size sets the size; give no --scale or --moves-per-diagram.</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for %1.</source>
        <translation>--export-filename names the picture of one record; use --export-dir for %1.</translation>
    </message>
    <message>
        <source>--export-filename names the picture of one record; use --export-dir for a directory.</source>
        <translation>--export-filename names the picture of one record; use --export-dir for a directory.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Give --line or --all-lines, not both.</source>
        <translation>Give --line or --all-lines, not both.</translation>
    </message>
    <message>
        <source>--export-type=sgf writes the whole tree; give no --all-lines.</source>
        <translation>--export-type=sgf writes the whole tree; give no --all-lines.</translation>
    </message>
    <message>
        <source>--export-type=%1 writes a record; give no --moves-per-diagram or --thumbnail-size.</source>
        <translation>--export-type=%1 writes a record; give no --moves-per-diagram or --thumbnail-size.</translation>
    </message>
    <message>
        <source>--%1 takes renju, standard or freestyle, not &quot;%2&quot;.</source>
        <translation>--%1 takes renju, standard or freestyle, not &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Marks Black&apos;s forbidden points with a small red cross where Black is to move (renju only).</source>
        <translation>Marks Black&apos;s forbidden points with a small red cross where Black is to move (renju only).</translation>
    </message>
    <message>
        <source>Draws a red line through the row of stones that won.</source>
        <translation>Draws a red line through the row of stones that won.</translation>
    </message>
    <message>
        <source>Judges the game by RULE (renju, standard or freestyle) instead of the record&apos;s own rule.</source>
        <translation>Judges the game by RULE (renju, standard or freestyle) instead of the record&apos;s own rule.</translation>
    </message>
    <message>
        <source>Prints each record&apos;s facts (players, result, rule, moves, opening, Black&apos;s forbidden points, the winning row) and shows no window.</source>
        <translation>Prints each record&apos;s facts (players, result, rule, moves, opening, Black&apos;s forbidden points, the winning row) and shows no window.</translation>
    </message>
    <message>
        <source>--%1 needs --info.</source>
        <translation>--%1 needs --info.</translation>
    </message>
    <message>
        <source>Give --info or --export-type, not both.</source>
        <translation>Give --info or --export-type, not both.</translation>
    </message>
    <message>
        <source>--%1 does not go with --info.</source>
        <translation>--%1 does not go with --info.</translation>
    </message>
    <message>
        <source>Give the records to describe.</source>
        <translation>Give the records to describe.</translation>
    </message>
    <message>
        <source>Draws line N of the record&apos;s variations (default 1: the main line), the lines numbered in the order their last moves come in the record; with --info, describes it.</source>
        <translation>Draws line N of the record&apos;s variations (default 1: the main line), the lines numbered in the order their last moves come in the record; with --info, describes it.</translation>
    </message>
    <message>
        <source>Draws every line of the record&apos;s variations, each to a file of its own (NAME-line-1, NAME-line-2, ...); with --info, describes each.</source>
        <translation>Draws every line of the record&apos;s variations, each to a file of its own (NAME-line-1, NAME-line-2, ...); with --info, describes each.</translation>
    </message>
    <message>
        <source>With --info: one line of JSON per game (per line with --all-lines).</source>
        <translation>With --info: one line of JSON per game (per line with --all-lines).</translation>
    </message>
</context>
<context>
    <name>app::Main</name>
    <message>
        <source>signal %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>stopped by %1; %2 of %3 records were not exported.</source>
        <translation>stopped by %1; %2 of %3 records were not exported.</translation>
    </message>
    <message>
        <source>cannot load the window (%1)</source>
        <translation>cannot load the window (%1)</translation>
    </message>
</context>
<context>
    <name>exporter</name>
    <message>
        <source>%1 would be written twice in this run (%2 and %3); the second is not exported.</source>
        <translation>%1 would be written twice in this run (%2 and %3); the second is not exported.</translation>
    </message>
    <message>
        <source> (game %1)</source>
        <translation> (game %1)</translation>
    </message>
    <message>
        <source>%1 exists already; --force replaces it.</source>
        <translation>%1 exists already; --force replaces it.</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>%1 holds no record files.</source>
        <translation>%1 holds no record files.</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failure.</source>
        <translation>%1 picture written, %2 failure.</translation>
    </message>
    <message>
        <source>%1 picture written, %2 failures.</source>
        <translation>%1 picture written, %2 failures.</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failure.</source>
        <translation>%1 pictures written, %2 failure.</translation>
    </message>
    <message>
        <source>%1 pictures written, %2 failures.</source>
        <translation>%1 pictures written, %2 failures.</translation>
    </message>
    <message>
        <source>its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)</source>
        <translation>its board of %1 x %2 cannot be drawn (%3 to %4 lines a side)</translation>
    </message>
    <message>
        <source>  %1:%2 left</source>
        <translation>  %1:%2 left</translation>
    </message>
    <message>
        <source>%1 is the record itself; it is not replaced.</source>
        <translation>%1 is the record itself; it is not replaced.</translation>
    </message>
    <message>
        <source>%1 is a record being exported; no picture replaces it.</source>
        <translation>%1 is a record being exported; no picture replaces it.</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; no picture replaces it.</source>
        <translation>%1 is the same file as the record %2 being exported; no picture replaces it.</translation>
    </message>
    <message>
        <source>%1 has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>%1 has moves between or beyond the lines, which an SGF record cannot hold.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1 record written, %2 failure.</source>
        <translation>%1 record written, %2 failure.</translation>
    </message>
    <message>
        <source>%1 record written, %2 failures.</source>
        <translation>%1 record written, %2 failures.</translation>
    </message>
    <message>
        <source>%1 records written, %2 failure.</source>
        <translation>%1 records written, %2 failure.</translation>
    </message>
    <message>
        <source>%1 records written, %2 failures.</source>
        <translation>%1 records written, %2 failures.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>%1 is not exported: its name is not valid UTF-8; rename it.</source>
        <translation>%1 is not exported: its name is not valid UTF-8; rename it.</translation>
    </message>
    <message>
        <source>%1 is not searched: it lies more than %2 directories deep.</source>
        <translation>%1 is not searched: it lies more than %2 directories deep.</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 line</source>
        <translation>has no line %1; its tree has %2 line</translation>
    </message>
    <message>
        <source>has no line %1; its tree has %2 lines</source>
        <translation>has no line %1; its tree has %2 lines</translation>
    </message>
    <message>
        <source>is a link to %1, which cannot be opened: %2</source>
        <translation>is a link to %1, which cannot be opened: %2</translation>
    </message>
    <message>
        <source>a directory</source>
        <translation>a directory</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>a character device</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>a block device</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>a pipe</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>no regular file</source>
        <translation>no regular file</translation>
    </message>
    <message>
        <source>leads to %1, %2, not a record file</source>
        <translation>leads to %1, %2, not a record file</translation>
    </message>
    <message>
        <source>is %1, not a record file</source>
        <translation>is %1, not a record file</translation>
    </message>
    <message>
        <source>%1 has no line %2: each of its games is one line.</source>
        <translation>%1 has no line %2: each of its games is one line.</translation>
    </message>
    <message>
        <source>The file %1 cannot be judged by the rules: %2.</source>
        <translation>The file %1 cannot be judged by the rules: %2.</translation>
    </message>
    <message>
        <source>Game %1 of the file %2 cannot be judged by the rules: %3.</source>
        <translation>Game %1 of the file %2 cannot be judged by the rules: %3.</translation>
    </message>
    <message>
        <source>%1 is a record being exported; it is not replaced.</source>
        <translation>%1 is a record being exported; it is not replaced.</translation>
    </message>
    <message>
        <source>%1 is the same file as the record %2 being exported; it is not replaced.</source>
        <translation>%1 is the same file as the record %2 being exported; it is not replaced.</translation>
    </message>
</context>
<context>
    <name>output</name>
    <message>
        <source>the animated GIF could not be made (writegif status %1)</source>
        <translation>the animated GIF could not be made (writegif status %1)</translation>
    </message>
    <message>
        <source>the picture is larger than a GIF can be</source>
        <translation>the picture is larger than a GIF can be</translation>
    </message>
    <message>
        <source>the SVG writer could not be loaded (%1)</source>
        <translation>the SVG writer could not be loaded (%1)</translation>
    </message>
    <message>
        <source>the svg picture could not be made</source>
        <translation>the svg picture could not be made</translation>
    </message>
    <message>
        <source>the %1 picture could not be made</source>
        <translation>the %1 picture could not be made</translation>
    </message>
    <message>
        <source>exists already</source>
        <translation>exists already</translation>
    </message>
    <message>
        <source>is a directory</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>cannot be written: its directory cannot be made</source>
        <translation>cannot be written: its directory cannot be made</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>cannot be written: %1</translation>
    </message>
    <message>
        <source>the picture has no pixels to write (width or height 0)</source>
        <translation>the picture has no pixels to write (width or height 0)</translation>
    </message>
    <message>
        <source>the picture is too large for a bitmap file</source>
        <translation>the picture is too large for a bitmap file</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>file to open is a directory</source>
        <translation>file to open is a directory</translation>
    </message>
    <message>
        <source>file to open is not a regular file</source>
        <translation>file to open is not a regular file</translation>
    </message>
    <message>
        <source>the file became shorter while it was read</source>
        <translation>the file became shorter while it was read</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>Cannot open the file %1: %2.</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>Cannot read the file %1: %2.</translation>
    </message>
    <message>
        <source>the running program&apos;s own file cannot be found</source>
        <translation>the running program&apos;s own file cannot be found</translation>
    </message>
    <message>
        <source>no %1</source>
        <translation>no %1</translation>
    </message>
    <message>
        <source>there is no private runtime directory</source>
        <translation>there is no private runtime directory</translation>
    </message>
    <message>
        <source>the file there cannot be read</source>
        <translation>the file there cannot be read</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>the file cannot be made</source>
        <translation>the file cannot be made</translation>
    </message>
</context>
<context>
    <name>records</name>
    <message>
        <source>has a %1 board; boards from %2 x %2 to %3 x %3 can be read</source>
        <translation>has a %1 board; boards from %2 x %2 to %3 x %3 can be read</translation>
    </message>
    <message>
        <source>has a move outside the %1 board: %2</source>
        <translation>has a move outside the %1 board: %2</translation>
    </message>
    <message>
        <source>has more moves than its board has points</source>
        <translation>has more moves than its board has points</translation>
    </message>
    <message>
        <source>places a stone on the occupied point %1</source>
        <translation>places a stone on the occupied point %1</translation>
    </message>
    <message>
        <source>has more passes than its board has points</source>
        <translation>has more passes than its board has points</translation>
    </message>
    <message>
        <source>names the point %1 twice in the setup of one node</source>
        <translation>names the point %1 twice in the setup of one node</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>is not a Gomocup record</source>
        <translation>is not a Gomocup record</translation>
    </message>
    <message>
        <source>is not a Gomocup header: %1</source>
        <translation>is not a Gomocup header: %1</translation>
    </message>
    <message>
        <source>is not a move: %1</source>
        <translation>is not a move: %1</translation>
    </message>
    <message>
        <source>has setup stones, which a Gomocup record cannot hold</source>
        <translation>has setup stones, which a Gomocup record cannot hold</translation>
    </message>
    <message>
        <source>has a pass, which a Gomocup record cannot hold</source>
        <translation>has a pass, which a Gomocup record cannot hold</translation>
    </message>
    <message>
        <source>has moves whose colours do not alternate from black, which a Gomocup record cannot hold</source>
        <translation>has moves whose colours do not alternate from black, which a Gomocup record cannot hold</translation>
    </message>
    <message>
        <source>has a move between the lines, which a Gomocup record cannot hold</source>
        <translation>has a move between the lines, which a Gomocup record cannot hold</translation>
    </message>
    <message>
        <source>Gomocup records</source>
        <translation>Gomocup records</translation>
    </message>
    <message>
        <source>SGF game records</source>
        <translation>SGF game records</translation>
    </message>
    <message>
        <source>RenLib libraries</source>
        <translation>RenLib libraries</translation>
    </message>
    <message>
        <source>renju.net databases</source>
        <translation>renju.net databases</translation>
    </message>
    <message>
        <source>All records (%1)</source>
        <translation>All records (%1)</translation>
    </message>
    <message>
        <source>byte %1</source>
        <translation>byte %1</translation>
    </message>
    <message>
        <source>is cut short inside a node</source>
        <translation>is cut short inside a node</translation>
    </message>
    <message>
        <source>is cut short inside its header</source>
        <translation>is cut short inside its header</translation>
    </message>
    <message>
        <source>is a RenLib library of version %1.%2; only versions up to 3.4 can be read</source>
        <translation>is a RenLib library of version %1.%2; only versions up to 3.4 can be read</translation>
    </message>
    <message>
        <source>is not a RenLib library</source>
        <translation>is not a RenLib library</translation>
    </message>
    <message>
        <source>has more than 10,000,000 nodes</source>
        <translation>has more than 10,000,000 nodes</translation>
    </message>
    <message>
        <source>holds more than %1 %2</source>
        <translation>holds more than %1 %2</translation>
    </message>
    <message>
        <source>game %1</source>
        <translation>game %1</translation>
    </message>
    <message>
        <source>is not a renju.net database</source>
        <translation>is not a renju.net database</translation>
    </message>
    <message>
        <source>is not well-formed XML: %1</source>
        <translation>is not well-formed XML: %1</translation>
    </message>
    <message>
        <source>is not in the database</source>
        <translation>is not in the database</translation>
    </message>
    <message>
        <source>has a property without a value: %1</source>
        <translation>has a property without a value: %1</translation>
    </message>
    <message>
        <source>has a property value that is not closed</source>
        <translation>has a property value that is not closed</translation>
    </message>
    <message>
        <source>has more than %1 property values on its main line</source>
        <translation>has more than %1 property values on its main line</translation>
    </message>
    <message>
        <source>has a &apos;]&apos; outside a property value</source>
        <translation>has a &apos;]&apos; outside a property value</translation>
    </message>
    <message>
        <source>ends before its game tree is closed</source>
        <translation>ends before its game tree is closed</translation>
    </message>
    <message>
        <source>is not an SGF record</source>
        <translation>is not an SGF record</translation>
    </message>
    <message>
        <source>has a board size that is not a number: SZ[%1]</source>
        <translation>has a board size that is not a number: SZ[%1]</translation>
    </message>
    <message>
        <source>has a move that is not a point: %1</source>
        <translation>has a move that is not a point: %1</translation>
    </message>
    <message>
        <source>has a setup stone that is not a point: %1</source>
        <translation>has a setup stone that is not a point: %1</translation>
    </message>
    <message>
        <source>has more than %1 nodes</source>
        <translation>has more than %1 nodes</translation>
    </message>
    <message>
        <source>has a property outside a node</source>
        <translation>has a property outside a node</translation>
    </message>
    <message>
        <source>has a mark that is not a point of the %1 board: %2</source>
        <translation>has a mark that is not a point of the %1 board: %2</translation>
    </message>
    <message>
        <source>has a label that is not at a point of the %1 board: %2</source>
        <translation>has a label that is not at a point of the %1 board: %2</translation>
    </message>
    <message>
        <source>has a time that is not a number of seconds: %1</source>
        <translation>has a time that is not a number of seconds: %1</translation>
    </message>
    <message>
        <source>has a thinking time that is not a number of milliseconds: %1</source>
        <translation>has a thinking time that is not a number of milliseconds: %1</translation>
    </message>
    <message>
        <source>has more than %1 setup stones, labels and marks</source>
        <translation>has more than %1 setup stones, labels and marks</translation>
    </message>
    <message>
        <source>The last line of the file %1 is longer than 32,767 characters.</source>
        <translation>The last line of the file %1 is longer than 32,767 characters.</translation>
    </message>
    <message>
        <source>資料檔錯誤</source>
        <translation>Data file error</translation>
    </message>
    <message>
        <source>The record has more than 255 moves: </source>
        <translation>The record has more than 255 moves: </translation>
    </message>
    <message>
        <source>The file %1 %2</source>
        <translation>The file %1 %2</translation>
    </message>
    <message>
        <source>%1 of the file %2 %3</source>
        <translation>%1 of the file %2 %3</translation>
    </message>
    <message>
        <source>.</source>
        <comment>the end of a sentence</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>is larger than %1 MiB, too large for a record</source>
        <translation>is larger than %1 MiB, too large for a record</translation>
    </message>
    <message>
        <source>Cannot read the file %1: %2.</source>
        <translation>Cannot read the file %1: %2.</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>Cannot open the file %1: %2.</translation>
    </message>
    <message>
        <source>holds no game</source>
        <translation>holds no game</translation>
    </message>
    <message>
        <source>was not in the file when it was read</source>
        <translation>was not in the file when it was read</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>declares entities, which a renju.net database does not</source>
        <translation>declares entities, which a renju.net database does not</translation>
    </message>
    <message>
        <source>nests elements more than %1 deep</source>
        <translation>nests elements more than %1 deep</translation>
    </message>
    <message>
        <source>games</source>
        <translation>games</translation>
    </message>
    <message>
        <source>players, tournaments and rules</source>
        <translation>players, tournaments and rules</translation>
    </message>
    <message>
        <source>the end of the document</source>
        <translation>the end of the document</translation>
    </message>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translation>Encountered incorrectly encoded content.</translation>
    </message>
    <message>
        <source>Character %1 is not allowed in XML.</source>
        <translation>Character %1 is not allowed in XML.</translation>
    </message>
    <message>
        <source>Invalid XML name.</source>
        <translation>Invalid XML name.</translation>
    </message>
    <message>
        <source>Expected a name, but got %1.</source>
        <translation>Expected a name, but got %1.</translation>
    </message>
    <message>
        <source>Invalid character reference.</source>
        <translation>Invalid character reference.</translation>
    </message>
    <message>
        <source>An &apos;&amp;&apos; begins no reference, such as &amp;amp; or &amp;#38;.</source>
        <translation>An &apos;&amp;&apos; begins no reference, such as &amp;amp; or &amp;#38;.</translation>
    </message>
    <message>
        <source>Entity &apos;%1&apos; not declared.</source>
        <translation>Entity &apos;%1&apos; not declared.</translation>
    </message>
    <message>
        <source>Premature end of document.</source>
        <translation>Premature end of document.</translation>
    </message>
    <message>
        <source>Sequence &apos;]]&gt;&apos; not allowed in content.</source>
        <translation>Sequence &apos;]]&gt;&apos; not allowed in content.</translation>
    </message>
    <message>
        <source>Extra content at end of document.</source>
        <translation>Extra content at end of document.</translation>
    </message>
    <message>
        <source>Start tag expected.</source>
        <translation>Start tag expected.</translation>
    </message>
    <message>
        <source>Expected &apos;--&apos;, &apos;[CDATA[&apos; or &apos;DOCTYPE&apos; after &apos;&lt;!&apos;, but got %1.</source>
        <translation>Expected &apos;--&apos;, &apos;[CDATA[&apos; or &apos;DOCTYPE&apos; after &apos;&lt;!&apos;, but got %1.</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after &apos;/&apos;, but got %1.</source>
        <translation>Expected &apos;&gt;&apos; after &apos;/&apos;, but got %1.</translation>
    </message>
    <message>
        <source>Expected white space, &apos;&gt;&apos; or &apos;/&gt;&apos; after a name or a value, but got %1.</source>
        <translation>Expected white space, &apos;&gt;&apos; or &apos;/&gt;&apos; after a name or a value, but got %1.</translation>
    </message>
    <message>
        <source>Expected &apos;=&apos; after the attribute&apos;s name, but got %1.</source>
        <translation>Expected &apos;=&apos; after the attribute&apos;s name, but got %1.</translation>
    </message>
    <message>
        <source>Expected a quote to begin the attribute&apos;s value, but got %1.</source>
        <translation>Expected a quote to begin the attribute&apos;s value, but got %1.</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos; is not allowed in an attribute value.</source>
        <translation>&apos;&lt;&apos; is not allowed in an attribute value.</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; redefined.</source>
        <translation>Attribute &apos;%1&apos; redefined.</translation>
    </message>
    <message>
        <source>Illegal namespace declaration.</source>
        <translation>Illegal namespace declaration.</translation>
    </message>
    <message>
        <source>Namespace prefix &apos;%1&apos; is not declared.</source>
        <translation>Namespace prefix &apos;%1&apos; is not declared.</translation>
    </message>
    <message>
        <source>Expected &apos;&gt;&apos; after the name, but got %1.</source>
        <translation>Expected &apos;&gt;&apos; after the name, but got %1.</translation>
    </message>
    <message>
        <source>Opening and ending tag mismatch: %1 ends %2.</source>
        <translation>Opening and ending tag mismatch: %1 ends %2.</translation>
    </message>
    <message>
        <source>&apos;--&apos; is not allowed inside a comment.</source>
        <translation>&apos;--&apos; is not allowed inside a comment.</translation>
    </message>
    <message>
        <source>XML declaration not at start of document.</source>
        <translation>XML declaration not at start of document.</translation>
    </message>
    <message>
        <source>Expected white space or &apos;?&gt;&apos; after the name, but got %1.</source>
        <translation>Expected white space or &apos;?&gt;&apos; after the name, but got %1.</translation>
    </message>
    <message>
        <source>A document type declaration is allowed only before the root element.</source>
        <translation>A document type declaration is allowed only before the root element.</translation>
    </message>
</context>
<context>
    <name>records::GameSummary</name>
    <message>
        <source>black won</source>
        <translation>black won</translation>
    </message>
    <message>
        <source>white won</source>
        <translation>white won</translation>
    </message>
    <message>
        <source>a draw</source>
        <translation>a draw</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Rule</translation>
    </message>
</context>
<context>
    <name>viewer::BoardMenu</name>
    <message>
        <source>Number from this move</source>
        <translation>Number from this move</translation>
    </message>
    <message>
        <source>Number from the start</source>
        <translation>Number from the start</translation>
    </message>
    <message>
        <source>Mark the last move</source>
        <translation>Mark the last move</translation>
    </message>
    <message>
        <source>Hide numbers</source>
        <translation>Hide numbers</translation>
    </message>
    <message>
        <source>Save as PNG / SVG / PDF…</source>
        <translation>Save as PNG / SVG / PDF…</translation>
    </message>
    <message>
        <source>Save the game as an animated GIF…</source>
        <translation>Save the game as an animated GIF…</translation>
    </message>
    <message>
        <source>Save the record as SGF…</source>
        <translation>Save the record as SGF…</translation>
    </message>
    <message>
        <source>Show forbidden points</source>
        <translation>Show forbidden points</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>From the record</source>
        <translation>From the record</translation>
    </message>
    <message>
        <source>Renju</source>
        <translation>Renju</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Freestyle</source>
        <translation>Freestyle</translation>
    </message>
</context>
<context>
    <name>viewer::Form1</name>
    <message>
        <source>開啟資料檔</source>
        <translation>Open record file</translation>
    </message>
    <message>
        <source>儲存目前棋譜畫面</source>
        <translation>Save the current board as a GIF picture</translation>
    </message>
    <message>
        <source>列印目前棋譜畫面</source>
        <translation>Print the current board</translation>
    </message>
    <message>
        <source>複製畫面至剪貼簿</source>
        <translation>Copy the board to the clipboard</translation>
    </message>
    <message>
        <source>第一步驟</source>
        <translation>First move</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>Previous move</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next move</translation>
    </message>
    <message>
        <source>最後步驟</source>
        <translation>Last move</translation>
    </message>
    <message>
        <source>相關訊息</source>
        <translation>About</translation>
    </message>
    <message>
        <source>關閉程式</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Opening: %1</source>
        <translation>Opening: %1</translation>
    </message>
</context>
<context>
    <name>viewer::GameChooser</name>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Result (black)</source>
        <translation>Result (black)</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Choose a game - %1</source>
        <translation>Choose a game - %1</translation>
    </message>
    <message>
        <source>%1 games. Type a player, a result or a tournament to narrow the list.</source>
        <translation>%1 games. Type a player, a result or a tournament to narrow the list.</translation>
    </message>
</context>
<context>
    <name>viewer::HandOver</name>
    <message>
        <source>the copy holding the lock %1 cannot be reached; starting anyway</source>
        <translation>the copy holding the lock %1 cannot be reached; starting anyway</translation>
    </message>
    <message>
        <source>the copy holding the lock %1 does not answer; starting anyway</source>
        <translation>the copy holding the lock %1 does not answer; starting anyway</translation>
    </message>
</context>
<context>
    <name>viewer::Opening</name>
    <message>
        <source>Kansei</source>
        <translation>Kansei</translation>
    </message>
    <message>
        <source>Keigetsu</source>
        <translation>Keigetsu</translation>
    </message>
    <message>
        <source>Sosei</source>
        <translation>Sosei</translation>
    </message>
    <message>
        <source>Kagetsu</source>
        <translation>Kagetsu</translation>
    </message>
    <message>
        <source>Zangetsu</source>
        <translation>Zangetsu</translation>
    </message>
    <message>
        <source>Ugetsu</source>
        <translation>Ugetsu</translation>
    </message>
    <message>
        <source>Kinsei</source>
        <translation>Kinsei</translation>
    </message>
    <message>
        <source>Shogetsu</source>
        <translation>Shogetsu</translation>
    </message>
    <message>
        <source>Kyugetsu</source>
        <translation>Kyugetsu</translation>
    </message>
    <message>
        <source>Shingetsu</source>
        <translation>Shingetsu</translation>
    </message>
    <message>
        <source>Zuisei</source>
        <translation>Zuisei</translation>
    </message>
    <message>
        <source>Sangetsu</source>
        <translation>Sangetsu</translation>
    </message>
    <message>
        <source>Yusei</source>
        <translation>Yusei</translation>
    </message>
    <message>
        <source>Chosei</source>
        <translation>Chosei</translation>
    </message>
    <message>
        <source>Kyogetsu</source>
        <translation>Kyogetsu</translation>
    </message>
    <message>
        <source>Kosei</source>
        <translation>Kosei</translation>
    </message>
    <message>
        <source>Suigetsu</source>
        <translation>Suigetsu</translation>
    </message>
    <message>
        <source>Ryusei</source>
        <translation>Ryusei</translation>
    </message>
    <message>
        <source>Ungetsu</source>
        <translation>Ungetsu</translation>
    </message>
    <message>
        <source>Hogetsu</source>
        <translation>Hogetsu</translation>
    </message>
    <message>
        <source>Rangetsu</source>
        <translation>Rangetsu</translation>
    </message>
    <message>
        <source>Gingetsu</source>
        <translation>Gingetsu</translation>
    </message>
    <message>
        <source>Myojo</source>
        <translation>Myojo</translation>
    </message>
    <message>
        <source>Shagetsu</source>
        <translation>Shagetsu</translation>
    </message>
    <message>
        <source>Meigetsu</source>
        <translation>Meigetsu</translation>
    </message>
    <message>
        <source>Suisei</source>
        <translation>Suisei</translation>
    </message>
</context>
<context>
    <name>viewer::PictureOutput</name>
    <message>
        <source>執行過程失敗!!</source>
        <translation>The operation failed!!</translation>
    </message>
    <message>
        <source>失敗</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>錯誤</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>檔案已存在，確定要取代嗎？</source>
        <translation>The file already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>GIF Files (*.gif)</source>
        <translation>GIF Files (*.gif)</translation>
    </message>
    <message>
        <source>Pictures (*.png *.svg *.pdf)</source>
        <translation>Pictures (*.png *.svg *.pdf)</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2.</source>
        <translation>Cannot write the file %1: %2.</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>The record has moves between or beyond the lines, which an SGF record cannot hold.</source>
        <translation>The record has moves between or beyond the lines, which an SGF record cannot hold.</translation>
    </message>
    <message>
        <source>SGF game records (*.sgf)</source>
        <translation>SGF game records (*.sgf)</translation>
    </message>
</context>
<context>
    <name>viewer::RecordOpener</name>
    <message>
        <source>錯誤</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>has a %1 x %2 board; boards from %3 x %3 to %4 x %4 can be shown</source>
        <translation>has a %1 x %2 board; boards from %3 x %3 to %4 x %4 can be shown</translation>
    </message>
</context>
<context>
    <name>viewer::ScaleDialog</name>
    <message>
        <source>Picture size</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>%1x (%2 x %3 pixels)</source>
        <translation>%1x (%2 x %3 pixels)</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Scale:</translation>
    </message>
</context>
<context>
    <name>viewer::WindowMain</name>
    <message>
        <source>DISPLAY not set</source>
        <translation>DISPLAY not set</translation>
    </message>
    <message>
        <source>cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY</source>
        <translation>cannot open the display (%1); set DISPLAY or WAYLAND_DISPLAY</translation>
    </message>
    <message>
        <source>cannot make the lock %1 (%2); starting anyway</source>
        <translation>cannot make the lock %1 (%2); starting anyway</translation>
    </message>
    <message>
        <source>other starts cannot hand records to this window (%1)</source>
        <translation>other starts cannot hand records to this window (%1)</translation>
    </message>
</context>
</TS>
