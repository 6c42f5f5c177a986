int x; /* ÿ */ int c = '';
