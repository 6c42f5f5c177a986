// Run by the duktape built with vexa and with gcc: both must print the same.
print('hello', 1+2, 0.1+0.2, 1/3, Math.PI, 2e300*1e10, -0, (123.456).toFixed(2), (255).toString(16));
var a = []; for (var i = 0; i < 20; i++) a.push((i * 7919) % 23); a.sort(function(x, y) { return x - y; }); print(a.join(','));
var o = {x: 1, y: [1, 2, {z: 'w'}], s: "q\"u\n"}; print(JSON.stringify(o)); print(JSON.stringify(JSON.parse('{"k":[1,2.5e3,null,true]}')));
function fib(n) { return n < 2 ? n : fib(n-1) + fib(n-2); } print(fib(22));
print('abcdef'.replace(/c(d)/, '[$1]'), /(\d+)-(\d+)/.exec('x 12-345 y'), 'A,B,,C'.split(','), 'Ünïcödé'.toUpperCase(), 'x'.charCodeAt(0));
print(parseInt('0x1f'), parseFloat('3.25e2xyz'), Number('12px'), Math.floor(-2.5), Math.round(2.5), Math.sqrt(2), Math.pow(2, 0.5), Math.sin(1), Math.atan2(1, 2), Math.exp(1), Math.log(10));
print(new Date(0).toISOString(), new Date(1700000000000).toUTCString());
try { null.x; } catch (e) { print('caught', e.name, e.message); }
var s = 0; for (var k = 0; k < 100000; k++) { s = (s + k * k) % 1000003; } print(s);
print((1e21).toString(), (123456789012345680000).toString(), (0.000001234).toString(), (-1.5e-7).toExponential(3), (1234.5678).toPrecision(6));
var m = {}; for (var j = 0; j < 1000; j++) m['k' + j] = j; var t = 0; for (var q in m) t += m[q]; print(t, Object.keys(m).length);
print([3, 1, 2].map(function(v) { return v * 2; }).filter(function(v) { return v > 2; }).reduce(function(p, c) { return p + c; }, 0));
print(escape('a b+c'), encodeURIComponent('ä/&'), decodeURIComponent('%E2%82%AC'));
print(typeof undefined, typeof null, typeof {}, typeof function(){}, [] + {}, [1,[2,[3]]].toString(), String(Infinity), isNaN(NaN), 7 >>> 1, -7 >> 1, 1 << 31, ~5, 5 ^ 3);
var buf = Duktape.Buffer ? 'buf' : 'nobuf'; print(buf, Duktape.version);
var counter = (function () { var n = 0; return { inc: function () { return ++n; }, get value() { return n; } }; })();
counter.inc(); counter.inc(); print('closure', counter.value);
print('aXbXc'.replace(/X/g, '-'), 'The Quick'.match(/[A-Z]/g), /^(\w+)@(\w+)\.com$/.test('me@host.com'));
print(Date.UTC(2020, 1, 29, 12, 30), new Date(Date.parse('2011-10-10T14:48:00.000Z')).getTime());
print((0.1).toFixed(20), (1e-7).toString(), (123.456e20).toString(), (-0).toString(), 1 / -0, (2).toString(2), (255).toString(36));
print(Number.MAX_VALUE, Number.MIN_VALUE, 9007199254740993, 0.1 * 3, 1e21 + 1, -1e-300 * 1e-300);
print([5, 1, 10, 2].sort(), [5, 1, 10, 2].sort(function (a, b) { return b - a; }), [1, 2, 3].reverse().concat([4], 5).slice(1, -1));
var text = ''; for (var w = 0; w < 50; w++) text += String.fromCharCode(65 + (w * 7) % 26); print(text, text.length, text.indexOf('Q'), text.lastIndexOf('A'));
print(JSON.stringify({ a: [1, { b: 2 }], c: 'x' }, null, 2));
print(Object.getOwnPropertyNames(Math).length > 10, Array.isArray([]), Object.prototype.toString.call(null));
function Shape(n) { this.n = n; } Shape.prototype.area = function () { return this.n * this.n; };
function Sq(n) { Shape.call(this, n); } Sq.prototype = Object.create(Shape.prototype); print(new Sq(7).area(), new Sq(2) instanceof Shape);
try { throw new RangeError('bad ' + 42); } catch (e) { print(e instanceof RangeError, String(e)); } finally { print('finally'); }
var big = []; for (var b = 0; b < 5000; b++) big.push({ k: b % 97, v: 'v' + b }); big.sort(function (x, y) { return x.k - y.k || (x.v < y.v ? -1 : 1); }); print(big[0].v, big[4999].v, big[2500].k);
