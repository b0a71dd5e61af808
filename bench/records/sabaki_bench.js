// Reads every .sgf file of a folder with @sabaki/sgf (open, read, decode, parse), five rounds,
// and prints the best rate in records a second.
'use strict';
const fs = require('fs');
const path = require('path');
const sgf = require('@sabaki/sgf');

const dir = process.argv[2];
const files = fs.readdirSync(dir).filter((f) => f.endsWith('.sgf')).map((f) => path.join(dir, f));
let best = 0;
for (let round = 0; round < 5; ++round) {
    const start = process.hrtime.bigint();
    let moves = 0;
    for (const file of files) moves += sgf.parseFile(file).length;
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (moves !== files.length) throw new Error('a file did not parse');
    best = Math.max(best, files.length / seconds);
}
console.log(best.toFixed(0));
