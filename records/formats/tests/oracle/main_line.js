// Prints, for each SGF file named on the command line, what @sabaki/sgf reads in it: one JSON
// line with the first game tree's SZ, PB and PW and its main line's B and W moves (the first
// child at each node) as written.
'use strict';
const sgf = require('@sabaki/sgf');

for (const file of process.argv.slice(2)) {
    const roots = sgf.parseFile(file);
    const root = roots[0];
    const first = (key) => (root.data[key] ? root.data[key][0] : null);
    const moves = [];
    for (let node = root; node; node = node.children[0]) {
        for (const colour of ['B', 'W']) {
            for (const value of node.data[colour] || []) moves.push([colour, value]);
        }
    }
    console.log(JSON.stringify({file, SZ: first('SZ'), PB: first('PB'), PW: first('PW'), moves}));
}
