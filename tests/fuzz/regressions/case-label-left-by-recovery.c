/* Has a case range as the body of an unbraced switch, with no statement after the label. */
f(vod) {switch(x)case 12 ... 13: 
}
